// Helpers on UI rects, element colours, canvases, visual effects and textures.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"
#include "support/frame_driver.h"
#include "zenn/camera_finder.h"
#include "zenn/edge_helpers_textures.h"
#include "zenn/edge_helpers_ui.h"
#include "zenn/extension_methods_effects.h"
#include "zenn/extension_methods_ui.h"

using namespace platform;
namespace EH = Zenn::EdgeHelpers;
namespace EM = Zenn::ExtensionMethods;

namespace {

// The driver is a member, so it is built before SetUp sets the screen size. Screen and camera
// state is reached through static calls, so a test that depends on it sets it up itself.
class PresentationHelpers : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  // The screen is half the reference size on both axes (540/1080 = 960/1920 = 0.5), so whichever
  // axis the scaler matches, the canvas is 1080 x 1920 units and one pixel is two units.
  Canvas* MakeCanvas() {
    auto* go = GameObject::Create("Canvas");
    auto* c = go->AddComponent<Canvas>();
    auto* s = go->AddComponent<CanvasScaler>();
    s->referenceResolution = {1080, 1920};
    return c;
  }
  testing_support::FrameDriver driver;
};

}  // namespace

TEST_F(PresentationHelpers, AnchoredPositionsAndAlphasChangeOneThingEach) {
  Canvas* c = MakeCanvas();
  Image* img = EM::AddImage(*c, 200, 80, "Bar");
  EXPECT_EQ(img->gameObject()->name, "Bar");
  EXPECT_EQ(GetRectTransform(img->gameObject())->sizeDelta(), glm::vec2(200, 80));
  // One setter takes the object and the other its rect. The check after both shows that writing y
  // left the x of 30 in place.
  EH::SetAnchoredPosX(img->gameObject(), 30);
  EH::SetAnchoredPosY(EH::GetRectTransform(&img->transform()), -12);
  EXPECT_EQ(GetRectTransform(img->gameObject())->anchoredPosition(), glm::vec2(30, -12));

  // Three different colour channels, so a helper that wrote more than the alpha would show in the
  // comparison.
  img->color = {0.2f, 0.4f, 0.6f, 1};
  EH::SetAlpha(img, 0.25f);
  EXPECT_EQ(img->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
  EH::SetAlpha(static_cast<Image*>(nullptr), 1);  // ignored

  auto* raw = GameObject::Create("Raw", &c->transform())->AddComponent<RawImage>();
  raw->color.a = 0;
  driver.Frame();  // unscaled dt = 1/60
  // 60 per second: one frame moves a whole unit... capped at the target.
  EH::MoveAlpha(raw, 0.5f, 60);
  EXPECT_FLOAT_EQ(raw->color.a, 0.5f);
  // The speed stays positive on the way down: the direction comes from the target. 6 per second
  // times 1/60 is 0.1, so 0.5 becomes 0.4.
  EH::MoveAlpha(raw, 0.0f, 6);  // a tenth per frame
  EXPECT_NEAR(raw->color.a, 0.4f, 1e-5f);

  Text* t = EM::AddText(*c, 300, 60, "Hello");
  EXPECT_EQ(t->text, "Hello");
  // A label takes no raycasts unless asked to, so text laid over a button does not catch its taps.
  EXPECT_FALSE(t->raycastTarget);
  EXPECT_TRUE(t->autoSize);
}

TEST_F(PresentationHelpers, CanvasPositionsConvertThroughTheViewport) {
  Canvas* c = MakeCanvas();
  glm::vec2 size = c->canvasSize();  // 1080 x 1920 at 540 x 960
  // Canvas positions count from the middle here: x = 540 gives 540/1080 + 0.5 = 1, and y = -960
  // gives -960/1920 + 0.5 = 0.
  EXPECT_EQ(EM::CanvasToViewportPosition(*c, {0, 0}), glm::vec2(0.5f));
  EXPECT_EQ(EM::CanvasToViewportPosition(*c, {size.x / 2, -size.y / 2}), glm::vec2(1, 0));
  // This direction counts from the bottom left corner, so (0.5, 1) becomes (540, 1920). The two
  // conversions are therefore not inverses of each other: a round trip shifts a point by half the
  // canvas.
  EXPECT_EQ(EM::ViewportToCanvasPosition(*c, {0.5f, 1}), glm::vec2(size.x / 2, size.y));

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform().SetPosition({1, 2, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 8;
  // The finder keeps its camera in a static, so it is cleared to make the conversions look up the
  // camera built above.
  Zenn::CameraFinder::currentCamera.reset();
  // The orthographic size is half the view's height, so half the width is 8 * 540 / 960 = 4.5 and
  // the right edge lies at x = 1 + 4.5 = 5.5. The result is put on the z = 0 plane, not at the
  // camera's depth of -10.
  glm::vec3 w = EM::CanvasToWorldPosition(*c, {size.x / 2, 0});  // middle of the right edge
  EXPECT_NEAR(w.x, 1 + 8.0f * 540 / 960, 1e-3f);
  EXPECT_NEAR(w.y, 2, 1e-3f);
  EXPECT_EQ(w.z, 0);
  // Coming back from the world gives a position counted from the middle again, so x returns as 540
  // rather than 1080.
  glm::vec2 back = EM::WorldToCanvasPosition(*c, w);
  EXPECT_NEAR(back.x, size.x / 2, 1e-2f);
  EXPECT_NEAR(back.y, 0, 1e-2f);

  Screen::SetSafeArea({0, 40, 540, 880});  // 40 pixels lost at the top and the bottom
  // The safe area runs from pixel 40 to pixel 920, counted from the bottom, which doubles to 80
  // and 1840 canvas units.
  platform::Rect safe = EM::GetLocalSafeArea(*c);
  EXPECT_NEAR(safe.yMin(), 80, 1e-3f);  // canvas units: twice the pixels here
  EXPECT_NEAR(safe.yMax(), 1840, 1e-3f);
  EXPECT_NEAR(EM::GetLocalSafeOffsetTop(*c), 1840 - 960, 1e-3f);
  EXPECT_NEAR(EM::GetLocalSafeOffsetBottom(*c), 80 + 960, 1e-3f);

  // The canvas already has a scaler with a portrait reference, so the setup has to replace that
  // value as well as add the raycaster.
  EM::SetUpAsRegularCanvas(*c);
  EXPECT_EQ(c->sortingOrder, 100);
  EXPECT_TRUE(c->gameObject()->GetComponent<GraphicRaycaster>());
  EXPECT_EQ(c->gameObject()->GetComponent<CanvasScaler>()->referenceResolution, glm::vec2(1920, 1080));
}

TEST_F(PresentationHelpers, FadesAndBlursRunOnUnscaledTimeAndLandExactly) {
  Canvas* c = MakeCanvas();
  Text* t = EM::AddText(*c);
  // A starting alpha above zero shows that the fade begins from nothing: the first step gives 1/60
  // / 0.5 = 1/30, not 0.3 plus that.
  t->color.a = 0.3f;
  Time::SetTimeScale(0);  // paused: the effects still run
  driver.Frame();
  EM::FadeIn(t, 0.5f);
  EXPECT_NEAR(t->color.a, 1.0f / 30.0f, 1e-4f);  // first step at once
  // About 15 more frames of 1/30 each bring the alpha to roughly 0.53, which the tolerance of 0.04
  // allows for.
  driver.RunSeconds(0.25f);
  EXPECT_NEAR(t->color.a, 0.5f, 0.04f);
  driver.RunSeconds(0.3f);
  EXPECT_EQ(t->color.a, 1.0f);

  Image* img = EM::AddImage(*c);
  // Starts disabled, because the blur has to switch the image on itself before it can be seen.
  img->SetEnabled(false);
  EM::BlurIn(img, 4, 0.2f);
  EXPECT_TRUE(img->enabled());
  EXPECT_TRUE(img->raycastTarget);
  ASSERT_TRUE(img->material);
  EXPECT_EQ(img->material->shader, "UIBlur");
  driver.RunSeconds(0.3f);
  EXPECT_EQ(img->material->GetFloat("_Size"), 4.0f);
  // Raycasts stop at once so the image no longer blocks input while it clears, but it stays
  // enabled until the size reaches zero. Half way through the 0.2 seconds about 2 of the 4 is
  // left.
  EM::BlurOut(img, 4, 0.2f);
  EXPECT_FALSE(img->raycastTarget);
  driver.RunSeconds(0.1f);
  EXPECT_GT(img->material->GetFloat("_Size"), 0.5f);
  driver.RunSeconds(0.2f);
  EXPECT_EQ(img->material->GetFloat("_Size"), 0.0f);
  EXPECT_FALSE(img->enabled());
  Time::SetTimeScale(1);
}

TEST_F(PresentationHelpers, MatrixRevealKeepsTheLayoutAndEndsOnTheFullText) {
  Canvas* c = MakeCanvas();
  Text* t = EM::AddText(*c, 400, 80, "PIZZA 42");
  bool done = false;
  EM::MatrixEffect(t, 3, 1, [&] { done = true; });
  driver.Frame();
  // Letters not yet revealed stay in the string behind a zero alpha tag, so they still take up
  // their width. The text's own colour stays opaque.
  EXPECT_NE(t->text.find("<alpha=#00>"), std::string::npos);
  EXPECT_EQ(t->color.a, 1.0f);
  // 8 * 4 = 32 frames is about 0.53 seconds, so 0.7 leaves some room.
  driver.RunSeconds(0.7f);  // 8 letters, one per 4 frames
  EXPECT_TRUE(done);
  EXPECT_EQ(t->text, "PIZZA 42");

  Text* n = EM::AddText(*c, 400, 80, "12:34");
  bool numbersDone = false;
  EM::MatrixEffectNumbers(n, 2, 1, [&] { numbersDone = true; });
  // Four frames are enough to settle the first character but not all five. The 20 that follow
  // finish the rest.
  driver.Frames(4);
  EXPECT_FALSE(numbersDone);
  EXPECT_EQ(n->text.substr(0, 1), "1");
  driver.Frames(20);
  EXPECT_TRUE(numbersDone);
  EXPECT_EQ(n->text, "12:34");
}

TEST_F(PresentationHelpers, TexturesCopyBakeAndSaveAsPng) {
  // Four different colours, so swapped rows or columns would change the pixel list.
  auto tex = Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  auto copy = EM::ToTexture2D(*tex);
  EXPECT_EQ(copy->pixels(), tex->pixels());
  EXPECT_NE(copy.get(), tex.get());

  LogCapture log;
  auto* raw = GameObject::Create("Raw")->AddComponent<RawImage>();
  raw->texture = tex;
  // A plain texture is refused with a logged error, and the image keeps the texture it had.
  EM::Bake(raw);
  EXPECT_TRUE(log.Contains("Error - Bake only works for render textures!"));
  EXPECT_EQ(raw->texture, tex);

  auto rt = std::make_shared<RenderTexture>(4, 4);
  raw->texture = rt;
  // The image now holds an ordinary texture of the same size in place of the render target.
  EM::Bake(raw);
  ASSERT_TRUE(raw->texture);
  EXPECT_FALSE(raw->texture->isRenderTarget);
  EXPECT_EQ(raw->texture->width(), 4);

  std::string path = (std::filesystem::temp_directory_path() / "presentation_helpers_test.png").string();
  ASSERT_TRUE(EM::SaveTextureAsPNG(*tex, path));
  // The size is given in whole Kb, so a PNG this small is reported as 0.
  EXPECT_TRUE(log.Contains("0Kb was saved as: " + path));
  auto loaded = Texture::LoadFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels(), tex->pixels());  // bottom row first, both ways
  std::filesystem::remove(path);
  // A path that cannot be written gives false, not an exception.
  EXPECT_FALSE(EM::SaveTextureAsPNG(*tex, "/no/such/dir/x.png"));
}
