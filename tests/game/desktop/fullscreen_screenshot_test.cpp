// A ride on a 1920x1080 monitor in fullscreen, as the player sees it: the game in a centred
// portrait area of the full height with dark bars either side, and F12 (through SDL's event
// queue) saving the game's own picture with the one-line notice showing inside that area.
// The whole screen goes to <build>/screenshots/fullscreen_1920x1080.png for people to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/desktop_screenshot.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/screen_message.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_template.h"
#include "platform/ui/text.h"
#include "support/ride_harness.h"
#include "support/offscreen_window.h"

namespace {

namespace fs = std::filesystem;
using render_test::Picture;

TEST(FullscreenScreenshot, TheRideFillsACentredPortraitAreaAndF12SavesItsPicture) {
  // Offscreen there is no monitor: the window's own size stands for the screen.
  platform::WindowOptions o;
  o.title = "fullscreen";
  o.width = 1920;
  o.height = 1080;
  o.minAspect = 9.0f / 19.5f;
  o.maxAspect = 3.0f / 4.0f;
  std::string error;
  auto window = test_support::OpenOffscreenWindow(o, &error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  auto renderer = platform::GlRenderer::Create(window.get(), &error);
  ASSERT_TRUE(renderer) << error;
  renderer->SetOverlayProvider([](platform::DrawList2D& list) { platform::UiSystem::BuildDrawList(list); });

  const fs::path pictures = fs::temp_directory_path() / ("pizza-pictures-" + std::to_string(::getpid()));
  fs::remove_all(pictures);
  fs::create_directories(pictures);
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  fs::path saved;
  window->SetScreenshotHandler([&] { saved = platform::DesktopScreenshot::Take(*renderer, "/nonexistent"); });
  {
    ride_support::RideHarness ride("c3,ce", 3, true);
    window->SetFullscreen(true);
    ASSERT_EQ(window->presentRect(), glm::ivec4(555, 0, 810, 1080));
    ASSERT_TRUE(ride.RunUntil([] { return ride_support::RideHarness::riderX() > 8.0f; }, 30.0f));

    SDL_Event f12{};
    f12.type = SDL_KEYDOWN;
    f12.key.keysym.sym = SDLK_F12;
    ASSERT_EQ(SDL_PushEvent(&f12), 1) << SDL_GetError();
    window->PollEvents();
    ASSERT_FALSE(saved.empty()) << "F12 saved a picture";
    EXPECT_EQ(saved.parent_path(), pictures);
    Picture game = render_test::LoadPng(saved.string());
    EXPECT_EQ(game.width, 810) << "the game's own picture, without the bars";
    EXPECT_EQ(game.height, 1080);
    ASSERT_TRUE(platform::ScreenMessage::current()) << "the notice shows";
    auto texts = platform::UiTemplate::Texts(platform::ScreenMessage::current());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front()->text, "Screenshot saved: " + saved.string());
    ride.RunUntil([] { return false; }, 0.5f);  // it has faded in

    std::string path = std::string(PIZZA_BUILD_DIR) + "/screenshots/fullscreen_1920x1080.png";
    ASSERT_TRUE(renderer->ScreenshotWindow(path));
    Picture p = render_test::LoadPng(path);
    ASSERT_EQ(p.width, 1920);
    ASSERT_EQ(p.height, 1080);
    auto bar = [](glm::ivec3 c) { return c.r < 30 && c.g < 30 && c.b < 30; };
    const int column = 1080;  // pixels in a full-height column
    EXPECT_EQ(p.Count(0.0f, 0.0f, 554.0f / 1920, 1.0f, bar), 554 * column) << "the left bar, plain";
    EXPECT_EQ(p.Count(1366.0f / 1920, 0.0f, 1.0f, 1.0f, bar), 554 * column) << "the right bar, plain";
    // The game reaches both edges of its area: its sky and its road in the columns just inside.
    auto game_pixel = [&bar](glm::ivec3 c) { return !bar(c); };
    EXPECT_GT(p.Count(556.0f / 1920, 0.0f, 566.0f / 1920, 1.0f, game_pixel), 10 * column * 3 / 4);
    EXPECT_GT(p.Count(1354.0f / 1920, 0.0f, 1364.0f / 1920, 1.0f, game_pixel), 10 * column * 3 / 4);
    // The notice's white letters low in the area, none of it out in the bars.
    auto white = [](glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    EXPECT_GT(p.Count(600.0f / 1920, 0.05f, 1320.0f / 1920, 0.15f, white), 200) << "the notice's words";
    // A long path shrinks to fit its pill, never running off it.
    EXPECT_EQ(p.Count(555.0f / 1920, 0.05f, 582.0f / 1920, 0.15f, white), 0) << "left of the pill";
    EXPECT_EQ(p.Count(1338.0f / 1920, 0.05f, 1365.0f / 1920, 0.15f, white), 0) << "right of the pill";
  }
  window->SetFullscreen(false);
  unsetenv("XDG_PICTURES_DIR");
  fs::remove_all(pictures);
  renderer.reset();
}

}  // namespace
