// The draw list handed to the renderer: canvases in sorting order, screen pixels, merged
// batches, canvas-group alpha and clipping.
#include <gtest/gtest.h>

#include "ui_test_helpers.h"

using namespace platform;
using ui_test::Bounds;
using ui_test::MakeCanvas;
using ui_test::MakeImage;

namespace {

// Places canvases, images and text on a screen of known size, builds a draw list from them and
// checks its batches, vertices and clip rectangles. Every Build call fills a new, empty list from
// the current state of the UI, so a test can change a component and build again to see the effect
// without running a frame.
class UiDrawList : public ::testing::Test {
 protected:
  // Half of 1080x1920 each way, so a canvas with that reference size is drawn at scale 0.5.
  void SetUp() override { Screen::SetSize(540, 960); }
  DrawList2D Build() {
    DrawList2D list;
    UiSystem::BuildDrawList(list);
    return list;
  }
  testing_support::FrameDriver driver;
};

}  // namespace

TEST_F(UiDrawList, CanvasesDrawInSortingOrderInScreenPixels) {
  // The canvas that must draw last is created first, so creation order alone cannot give the
  // expected result.
  Canvas* top = MakeCanvas(3, {1080, 1920});
  Canvas* bottom = MakeCanvas(-1, {1080, 1920});
  auto tex = std::make_shared<Texture>(4, 4);
  auto* a = MakeImage(&top->transform(), {0, 0}, {200, 200}, "Top");
  // The texture tells the two canvases' batches apart: the other image has no sprite, and its
  // batch has a null texture.
  a->sprite = Sprite::Create(tex);
  MakeImage(&bottom->transform(), {100, 0}, {200, 200}, "Bottom")->color = {1, 0, 0, 1};
  DrawList2D list = Build();
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].texture, nullptr);  // the bottom canvas first
  EXPECT_EQ(list.batches[1].texture, tex);
  auto [lo, hi] = Bounds(list.batches[0].vertices);
  // 200 units at scale 0.5, centred 100 units right of the middle.
  EXPECT_NEAR(lo.x, 270 + 50 - 50, 1e-3f);
  EXPECT_NEAR(hi.x, 270 + 50 + 50, 1e-3f);
  EXPECT_NEAR(lo.y, 480 - 50, 1e-3f);
  EXPECT_EQ(list.batches[0].vertices[0].color, glm::vec4(1, 0, 0, 1));

  // Disabling a canvas removes it; re-ordering re-sorts.
  top->SetEnabled(false);
  EXPECT_EQ(Build().batches.size(), 1u);
  top->SetEnabled(true);
  // -5 is now below the other canvas's -1, so this one moves to the front of the list.
  top->sortingOrder = -5;
  EXPECT_EQ(Build().batches[0].texture, tex);
}

TEST_F(UiDrawList, BatchesMergeWhileTextureMaterialAndClipAgree) {
  Canvas* c = MakeCanvas(0, {540, 960});
  MakeImage(&c->transform(), {0, 0}, {10, 10}, "A");
  MakeImage(&c->transform(), {20, 0}, {10, 10}, "B");
  auto* t = MakeImage(&c->transform(), {40, 0}, {10, 10}, "Textured");
  t->sprite = Sprite::Create(std::make_shared<Texture>(2, 2));
  // C has the same state as A and B but cannot join their batch: Textured lies between them, and
  // merging across it would change the drawing order.
  MakeImage(&c->transform(), {60, 0}, {10, 10}, "C");
  auto* m = MakeImage(&c->transform(), {80, 0}, {10, 10}, "Material");
  m->material = std::make_shared<Material>("UIBlur");
  DrawList2D list = Build();
  ASSERT_EQ(list.batches.size(), 4u);  // A+B, Textured, C, Material
  // Two quads of 4 vertices and 6 indices each; the second quad's indices therefore start at
  // vertex 4.
  EXPECT_EQ(list.batches[0].vertices.size(), 8u);
  EXPECT_EQ(list.batches[0].indices.size(), 12u);
  EXPECT_EQ(list.batches[0].indices[6], 4u);  // indices rebased for the merged quad
  EXPECT_EQ(list.batches[3].material, m->material);
}

TEST_F(UiDrawList, GroupAlphaMultipliesAndMasksClip) {
  Canvas* c = MakeCanvas(0, {540, 960});
  auto* panel = MakeImage(&c->transform(), {0, 0}, {200, 100}, "Panel");
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  panel->gameObject()->AddComponent<RectMask2D>();
  auto* child = MakeImage(&panel->transform(), {0, 0}, {400, 400}, "Overflowing");
  child->color = {1, 1, 1, 0.8f};
  DrawList2D list = Build();
  ASSERT_EQ(list.batches.size(), 1u);  // both clipped by the panel's own mask, one batch
  const DrawBatch2D& b = list.batches[0];
  EXPECT_TRUE(b.clip);
  // Left, lower edge, width and height in pixels: the 200x100 panel is centred on (270, 480),
  // giving 270 - 100 = 170 and 480 - 50 = 430.
  EXPECT_EQ(b.clipRect, glm::vec4(170, 430, 200, 100));
  EXPECT_FLOAT_EQ(b.vertices[0].color.a, 0.5f);
  // Vertex 4 is the child's first: its own alpha 0.8 times the group's 0.5. The panel's vertices
  // come before it with 1 * 0.5.
  EXPECT_FLOAT_EQ(b.vertices[4].color.a, 0.4f);
  group->alpha = 0.0f;
  // At zero alpha the group's quads are left out altogether, not drawn transparent.
  EXPECT_TRUE(Build().batches.empty());
}

TEST_F(UiDrawList, TextDrawsFromTheGlyphAtlasAtTheCanvasDensity) {
  // Replaces the size from SetUp so that the canvas scale is 1 and font size 60 means 60 pixels.
  Screen::SetSize(1080, 1920);
  Canvas* c = MakeCanvas(0, {1080, 1920});
  auto* go = ui_test::MakeRect(&c->transform(), {0, 0}, {600, 100}, "Label");
  auto* text = go->AddComponent<Text>();
  text->text = "Pizza";
  text->fontSize = 60;
  DrawList2D list = Build();
  ASSERT_EQ(list.batches.size(), 1u);
  ASSERT_TRUE(list.batches[0].texture);
  // One quad for each of the five letters, all in a single batch because they share one atlas
  // texture.
  EXPECT_EQ(list.batches[0].vertices.size(), 5u * 4u);
  auto pages = Font::AtlasPages();
  EXPECT_NE(std::find(pages.begin(), pages.end(), list.batches[0].texture), pages.end());
  auto [lo, hi] = Bounds(list.batches[0].vertices);
  EXPECT_GE(lo.x, 240 - 1);  // inside the label's rect (x 240..840 on screen)
  EXPECT_LE(hi.x, 840 + 1);
  EXPECT_GT(hi.y - lo.y, 35);  // cap height of 60-pixel text
}
