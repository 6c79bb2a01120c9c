// Rect layout: anchors, pivots, offsets, the canvas scaler and how Transform scale and
// localPosition combine with the anchored layout.
#include <gtest/gtest.h>

#include "ui_test_helpers.h"

using namespace platform;
using ui_test::MakeCanvas;
using ui_test::MakeRect;

namespace {

class UiLayout : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  void TearDown() override { Screen::SetSize(540, 960); }
  testing_support::FrameDriver driver;
};

void ExpectCorner(const glm::vec3& got, glm::vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

TEST_F(UiLayout, ScalerMatchesWidthHeightOrABlendInLogSpace) {
  struct Case {
    glm::vec2 screen, reference;
    float match, scale;
  } cases[] = {
      {{540, 960}, {1080, 1920}, 0.0f, 0.5f},
      {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
      {{1080, 1920}, {1080, 1920}, 1.0f, 1.0f},
      {{540, 960}, {1920, 1080}, 1.0f, 960.0f / 1080.0f},   // the regular canvas's landscape reference, matching height
      {{1080, 1920}, {1920, 1080}, 1.0f, 1920.0f / 1080.0f},
      {{1080, 1920}, {800, 1750}, 0.0f, 1080.0f / 800.0f},
      {{2160, 960}, {1080, 1920}, 0.5f, 1.0f},              // twice as wide, half as tall
      {{1080, 1920}, {1080, 1920}, 7.0f, 1.0f},             // match is clamped
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(UiLayout, AnchoredCornerElementLandsOnTheSamePlaceAtBothResolutions) {
  Canvas* canvas = MakeCanvas(0, {1080, 1920}, 0.0f);
  auto* go = MakeRect(&canvas->transform(), {0, 0}, {200, 100});
  auto* rt = go->GetComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  rt->SetAnchoredPosition({-20, -20});
  for (auto [w, h, s] : {std::tuple{540, 960, 0.5f}, std::tuple{1080, 1920, 1.0f}}) {
    Screen::SetSize(w, h);
    auto c = rt->GetWorldCorners();  // bl, tl, tr, br
    ExpectCorner(c[2], {w - 20 * s, h - 20 * s});
    ExpectCorner(c[0], {w - 220 * s, h - 120 * s});
  }
}

TEST_F(UiLayout, LandscapeReferenceMatchingHeightOnAPortraitScreen) {
  // 1920x1080 reference with match 1 on a 1080x1920 screen: canvas units are 1920/1080 pixels.
  Screen::SetSize(1080, 1920);
  Canvas* canvas = MakeCanvas(0, {1920, 1080}, 1.0f);
  EXPECT_NEAR(canvas->canvasSize().y, 1080.0f, 1e-3f);
  EXPECT_NEAR(canvas->canvasSize().x, 1080.0f * 1080.0f / 1920.0f, 1e-3f);
  auto* strip = MakeRect(&canvas->transform(), {0, 0}, {0, 108})->GetComponent<RectTransform>();
  strip->SetAnchors({0, 0}, {1, 0});
  strip->SetPivot({0.5f, 0});
  strip->SetAnchoredPosition({0, 0});
  auto c = strip->GetWorldCorners();
  ExpectCorner(c[0], {0, 0});
  ExpectCorner(c[2], {1080, 192});  // 108 units tall = a tenth of the screen
}

TEST_F(UiLayout, StretchedChildFollowsOffsetsAndPivot) {
  Canvas* canvas = MakeCanvas(0, {540, 960}, 0.0f);  // one unit per pixel at 540x960
  auto* parent = MakeRect(&canvas->transform(), {0, 0}, {400, 300});
  auto* child = MakeRect(&parent->transform(), {0, 0}, {0, 0})->GetComponent<RectTransform>();
  child->SetAnchors({0, 0}, {1, 1});
  child->SetPivot({0, 0});
  child->SetSizeDelta({0, 0});
  child->SetAnchoredPosition({0, 0});
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  Rect r = child->rect();
  EXPECT_FLOAT_EQ(r.width, 360);
  EXPECT_FLOAT_EQ(r.height, 240);
  EXPECT_FLOAT_EQ(r.x, 0);  // pivot at the bottom-left corner
  auto c = child->GetWorldCorners();
  // Parent spans x 70..470, y 330..630 on screen.
  ExpectCorner(c[0], {80, 350});
  ExpectCorner(c[2], {440, 590});

  // Resizing the parent drags the stretched child with it.
  parent->GetComponent<RectTransform>()->SetSizeDelta({500, 300});
  EXPECT_FLOAT_EQ(child->rect().width, 460);
  c = child->GetWorldCorners();
  ExpectCorner(c[0], {30, 350});
}

TEST_F(UiLayout, TransformScaleAndRotationApplyAboutThePivot) {
  Canvas* canvas = MakeCanvas(0, {540, 960}, 0.0f);
  auto* go = MakeRect(&canvas->transform(), {0, 0}, {100, 50});
  auto* rt = go->GetComponent<RectTransform>();
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({0, 0});
  go->transform().SetLocalScale({2, 2, 1});
  auto c = rt->GetWorldCorners();
  ExpectCorner(c[0], {270, 480});  // the pivot stays put
  ExpectCorner(c[2], {470, 580});
  go->transform().SetLocalScale({1, 1, 1});
  go->transform().SetLocalEulerAngles({0, 0, 90});
  c = rt->GetWorldCorners();
  ExpectCorner(c[0], {270, 480});
  ExpectCorner(c[3], {270, 580});  // bottom-right corner swung up
}

TEST_F(UiLayout, LocalPositionAndAnchoredPositionStayInStep) {
  Canvas* canvas = MakeCanvas(0, {540, 960}, 0.0f);
  auto* go = MakeRect(&canvas->transform(), {0, 0}, {100, 100});
  auto* rt = go->GetComponent<RectTransform>();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});  // hangs from the top edge
  rt->SetAnchoredPosition({10, -100});
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 480 - 100);

  // Game code moves the object by its Transform (a popup sliding in): the layout follows.
  go->transform().SetLocalPosition({0, -1080, 5});
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -1080 - 480);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0);

  // A taller screen keeps it hanging from the top, z untouched.
  rt->SetAnchoredPosition({0, -100});
  Screen::SetSize(540, 1200);
  rt->SyncLayout();
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 600 - 100);
  EXPECT_FLOAT_EQ(go->transform().localPosition().z, 5);
  EXPECT_NEAR(rt->GetWorldCorners()[1].y, 1200 - 100 + 50, 1e-3f);
}

TEST_F(UiLayout, SetSizeWithCurrentAnchorsAndCanvasTransformReadInPixels) {
  Canvas* canvas = MakeCanvas(0, {1080, 1920}, 0.0f);
  auto* go = MakeRect(&canvas->transform(), {0, 0}, {0, 0});
  auto* rt = go->GetComponent<RectTransform>();
  rt->SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 700);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 700 - 540);
  EXPECT_FLOAT_EQ(rt->rect().width, 700);
  EXPECT_FLOAT_EQ(rt->rect().height, 80);
  // After a layout pass the canvas's Transform maps UI units to screen pixels, so game code
  // reading world positions of UI elements gets pixels.
  UiSystem::CollectElements();
  glm::vec3 p = go->transform().position();
  EXPECT_NEAR(p.x, 270, 1e-3f);
  EXPECT_NEAR(p.y, 480, 1e-3f);
}
