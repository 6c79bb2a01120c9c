// Image geometry: filled images (horizontal, vertical, radial), 9-slicing and aspect fitting.
#include <gtest/gtest.h>

#include "ui_test_helpers.h"

using namespace platform;

namespace {

class UiImage : public ::testing::Test {
 protected:
  Image* Make(glm::vec2 size) {
    auto* go = GameObject::Create("Image");
    auto* img = go->AddComponent<Image>();
    GetRectTransform(go)->SetSizeDelta(size);
    return img;
  }
  static UiMesh MeshOf(Image* img) {
    UiMesh m;
    img->PopulateMesh(m, UiBuildContext{});
    return m;
  }
  static std::pair<glm::vec2, glm::vec2> Extent(const UiMesh& m) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (auto& p : m.parts)
      for (auto& v : p.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return {lo, hi};
  }
  testing_support::FrameDriver driver;
};

}  // namespace

TEST_F(UiImage, HorizontalAndVerticalFillsCoverTheirShare) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    glm::vec2 lo, hi;  // drawn extent in a 200x100 rect centred on its pivot
  } cases[] = {
      {Image::FillMethod::Horizontal, Image::Left, 0.5f, {-100, -50}, {0, 50}},
      {Image::FillMethod::Horizontal, Image::Left, 1.0f, {-100, -50}, {100, 50}},
      {Image::FillMethod::Horizontal, Image::Right, 0.25f, {50, -50}, {100, 50}},
      {Image::FillMethod::Vertical, Image::Bottom, 0.5f, {-100, -50}, {100, 0}},
      {Image::FillMethod::Vertical, Image::Top, 0.1f, {-100, 40}, {100, 50}},
  };
  for (const Case& c : cases) {
    Image* img = Make({200, 100});
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    UiMesh m = MeshOf(img);
    auto [lo, hi] = Extent(m);
    EXPECT_NEAR(lo.x, c.lo.x, 1e-3f);
    EXPECT_NEAR(lo.y, c.lo.y, 1e-3f);
    EXPECT_NEAR(hi.x, c.hi.x, 1e-3f);
    EXPECT_NEAR(hi.y, c.hi.y, 1e-3f);
    EXPECT_NEAR(m.Area(), 200 * 100 * c.amount, 1e-2f);
    // Texture coordinates are cut with the quad, so the picture is revealed, not squeezed.
    float uMax = 0;
    for (auto& v : m.parts[0].vertices) uMax = std::max(uMax, v.uv.x);
    if (c.method == Image::FillMethod::Horizontal && c.origin == Image::Left) {
      EXPECT_NEAR(uMax, c.amount, 1e-5f);
    }
  }
  Image* none = Make({200, 100});
  none->type = Image::Type::Filled;
  none->fillAmount = 0.0f;
  EXPECT_EQ(MeshOf(none).triangleCount(), 0u);
}

TEST_F(UiImage, RadialFillSweepsFromItsOrigin) {
  struct Case {
    float amount;
    float area;  // share of the 100x100 square
  } cases[] = {{0.0f, 0.0f}, {0.125f, 0.125f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    Image* img = Make({100, 100});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = Image::Origin360Bottom;
    img->fillAmount = c.amount;
    EXPECT_NEAR(MeshOf(img).Area(), 10000 * c.area, 0.5f) << c.amount;
  }
  // Half, clockwise from the bottom, is the left half; anticlockwise the right half.
  for (bool clockwise : {true, false}) {
    Image* img = Make({100, 100});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.5f;
    img->fillClockwise = clockwise;
    auto [lo, hi] = Extent(MeshOf(img));
    EXPECT_NEAR(clockwise ? hi.x : lo.x, 0.0f, 1e-3f);
    // Triangles face the viewer (counter-clockwise), so back-face culling never eats them.
    UiMesh m = MeshOf(img);
    for (size_t i = 0; i < m.parts[0].indices.size(); i += 3) {
      auto& v = m.parts[0].vertices;
      glm::vec2 a = v[m.parts[0].indices[i]].position, b = v[m.parts[0].indices[i + 1]].position,
                d = v[m.parts[0].indices[i + 2]].position;
      EXPECT_GE((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y), -1e-3f);
    }
  }
}

TEST_F(UiImage, SlicedKeepsCornersAndShrinksThemEvenlyWhenTight) {
  auto sprite = UiSprites::Get("RoundedRect");
  ASSERT_TRUE(sprite);
  Image* img = Make({400, 200});
  img->sprite = sprite;
  img->type = Image::Type::Sliced;
  float b = sprite->border.x;  // pixels = units at 100 pixels per unit
  EXPECT_EQ(MeshOf(img).parts[0].vertices.size(), 9u * 4u);
  EXPECT_FLOAT_EQ(img->SlicedBorders().x, b);
  EXPECT_FLOAT_EQ(img->SlicedBorders().w, b);
  EXPECT_NEAR(MeshOf(img).Area(), 400 * 200, 1e-1f);

  img->pixelsPerUnitMultiplier = 2.0f;
  EXPECT_FLOAT_EQ(img->SlicedBorders().x, b / 2);

  img->pixelsPerUnitMultiplier = 1.0f;
  GetRectTransform(img->gameObject())->SetSizeDelta({400, b});  // half as tall as both borders
  glm::vec4 tight = img->SlicedBorders();
  EXPECT_FLOAT_EQ(tight.y + tight.w, b);
  EXPECT_FLOAT_EQ(tight.x, tight.y);  // round ends stay round (a pill)

  img->fillCenter = false;
  GetRectTransform(img->gameObject())->SetSizeDelta({400, 300});
  EXPECT_EQ(MeshOf(img).parts[0].vertices.size(), 8u * 4u);
}

TEST_F(UiImage, FilledBorderedSpriteCutsItsNineSlice) {
  // A pill progress bar: the filled part keeps the sprite's round start at its border size.
  auto pill = UiSprites::Get("Pill");
  Image* img = Make({600, 60});
  img->sprite = pill;
  img->type = Image::Type::Filled;
  img->fillAmount = 0.5f;
  UiMesh m = MeshOf(img);
  auto [lo, hi] = Extent(m);
  EXPECT_NEAR(lo.x, -300, 1e-3f);
  EXPECT_NEAR(hi.x, 0, 1e-3f);
  EXPECT_NEAR(m.Area(), 300 * 60, 1e-1f);
  float border = img->SlicedBorders().x;  // 30: squeezed evenly to the bar's height
  EXPECT_NEAR(border, 30, 1e-3f);
  // The left cap spans exactly the border width and maps onto the sprite's whole left border.
  glm::vec4 uv = pill->uvRect();
  bool capFound = false;
  for (size_t i = 0; i < m.parts[0].vertices.size(); i += 4) {
    const auto& v = m.parts[0].vertices;
    if (std::abs(v[i].position.x + 300) < 1e-3f && std::abs(v[i + 1].position.x - (-300 + border)) < 1e-3f) {
      capFound = true;
      EXPECT_NEAR(v[i].uv.x, uv.x, 1e-5f);
      EXPECT_NEAR(v[i + 1].uv.x, uv.x + pill->border.x / pill->texture->width(), 1e-5f);
    }
  }
  EXPECT_TRUE(capFound);
  img->fillAmount = 0.0f;
  EXPECT_EQ(MeshOf(img).triangleCount(), 0u);
}

TEST_F(UiImage, PreserveAspectFitsTheSpriteInsideTheRect) {
  auto tex = std::make_shared<Texture>(200, 100);
  Image* img = Make({300, 300});
  img->sprite = Sprite::Create(tex);
  img->preserveAspect = true;
  auto [lo, hi] = Extent(MeshOf(img));
  EXPECT_NEAR(hi.x - lo.x, 300, 1e-3f);
  EXPECT_NEAR(hi.y - lo.y, 150, 1e-3f);
  EXPECT_NEAR(lo.y, -75, 1e-3f);  // centred on the pivot
  img->SetNativeSize();
  EXPECT_EQ(GetRectTransform(img->gameObject())->sizeDelta(), glm::vec2(200, 100));
}
