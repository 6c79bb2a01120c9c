// The ride scene waiting for a road that does not come: after a third of a second the
// "Loading road…" spinner shows in the middle of the screen (the picture goes to
// <build>/screenshots/ride_loading_road.png for people to look at).
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/ride/road/level_builder.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/screen_message.h"
#include "platform/ui/ui_system.h"
#include "support/ride_harness.h"
#include "zenn/controls.h"
#include "zenn/key_hint.h"
#include "support/offscreen_window.h"

namespace {

TEST(LoadingRoadScreenshot, TheSpinnerShowsOverTheWaitingRide) {
  std::string error;
  auto window = test_support::OpenOffscreenWindow("loading road", &error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  auto renderer = platform::GlRenderer::Create(window.get(), &error);
  ASSERT_TRUE(renderer) << error;
  renderer->SetOverlayProvider([](platform::DrawList2D& list) { platform::UiSystem::BuildDrawList(list); });

  // Played by touch, with no notice left over from an earlier test (both outlive scenes).
  Zenn::Controls::Reset();
  Zenn::KeyHint::Forget();
  if (platform::GameObject* notice = platform::ScreenMessage::current()) platform::GameObject::DestroyImmediate(notice);
  // Loads are asked for and never answered.
  game::LevelBuilder::SetLoadRequest([](const std::string&, std::function<void(game::SectionTemplateLoad)>) {});
  {
    ride_support::RideHarness ride("c3,ce", 3, false);
    ride.RunUntil([] { return false; }, 0.6f);
    std::string path = std::string(PIZZA_BUILD_DIR) + "/screenshots/ride_loading_road.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    render_test::Picture p = render_test::LoadPng(path);
    ASSERT_EQ(p.width, 540);
    // The dark pill across the middle, the orange ring on its left, white letters on it.
    auto dark = [](glm::ivec3 c) { return c.r < 90 && c.g < 90 && c.b < 110; };
    auto orange = [](glm::ivec3 c) { return c.r > 220 && c.g > 140 && c.g < 200 && c.b < 110; };
    auto white = [](glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    EXPECT_GT(p.Count(0.25f, 0.47f, 0.75f, 0.53f, dark), 4000) << "the panel";
    EXPECT_GT(p.Count(0.2f, 0.46f, 0.4f, 0.54f, orange), 60) << "the ring";
    EXPECT_GT(p.Count(0.4f, 0.47f, 0.75f, 0.53f, white), 300) << "the words";
    EXPECT_EQ(p.Count(0.0f, 0.0f, 1.0f, 0.4f, dark), 0) << "nothing else of the ride is drawn yet";
  }
  game::LevelBuilder::SetLoadRequest({});
  renderer.reset();
}

}  // namespace
