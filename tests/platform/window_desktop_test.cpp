// The desktop window: the portrait area of fullscreen, F11 and the window's focus through
// SDL's own event queue, and the window's placement kept in the store beside (never inside)
// the player's profile.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/player_prefs.h"
#include "platform/core/application.h"
#include "platform/core/input.h"
#include "platform/render/portrait_area.h"
#include "platform/render/window.h"
#include "platform/render/window_geometry.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Width-to-height limits for the portrait area: 9 / 19.5 for the narrowest shape and 3 / 4 for the
// widest. A screen between them, such as 1080x1920 at 0.5625, is used whole.
constexpr float kTall = 0.46153846f, kTablet = 0.75f;

TEST(PortraitArea, WideScreensGetACentredPortraitAreaAndPortraitOnesAreUsedWhole) {
  struct Case {
    glm::ivec2 screen;
    glm::ivec4 area;
  } cases[] = {
      {{1920, 1080}, {555, 0, 810, 1080}},    // a landscape monitor: 3:4, full height
      {{2560, 1440}, {740, 0, 1080, 1440}},
      {{1024, 768}, {224, 0, 576, 768}},
      {{1080, 1920}, {0, 0, 1080, 1920}},     // a portrait monitor of a phone's shape
      {{768, 1024}, {0, 0, 768, 1024}},       // exactly 3:4
      {{1200, 1200}, {150, 0, 900, 1200}},
      {{600, 2400}, {0, 550, 600, 1300}},     // narrower than 9:19.5: bars above and below
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortraitArea(c.screen, kTall, kTablet), c.area) << c.screen.x << "x" << c.screen.y;
}

TEST(WindowGeometry, ARememberedPlacementIsFittedToTheDisplaysThereAreNow) {
  // The displays stand side by side and differ in height, so the limits depend on which one a
  // placement belongs to. On the second, x may be at most 1920 + 1280 - 540 = 2660 and y at most
  // 1024 - 960 = 64. A placement that touches neither goes to the first one, at 1920 - 540 = 1380
  // and 1050 - 960 = 90. Sizes are held between 180x320 and the display's own.
  const WindowGeometry::Displays two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowGeometry remembered, fitted;
  } cases[] = {
      {"on the first display", {100, 40, 540, 960}, {100, 40, 540, 960}},
      {"on the second display", {2200, 30, 540, 960}, {2200, 30, 540, 960}},
      {"hanging off the second display's right edge", {3000, 100, 540, 960}, {2660, 64, 540, 960}},
      {"where a third display used to be", {5000, 200, 540, 960}, {1380, 90, 540, 960}},
      {"taller than its display", {10, 10, 600, 1400}, {10, 0, 600, 1050}},
      {"too small to play", {50, 50, 20, 30}, {50, 50, 180, 320}},
      {"above the top", {300, -500, 540, 960}, {300, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    WindowGeometry expected = c.fitted;
    EXPECT_EQ(WindowGeometry::FitToDisplays(c.remembered, two), expected) << c.what;
  }
}

// Gives each test an empty store in a temporary directory named after the process, so that
// parallel runs do not share one and the player's real preferences are left alone. Tests open
// their own window, since some need the store filled first and one needs no window.
class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    dir_ = fs::temp_directory_path() / ("pizza_window_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    PlayerPrefs::SetDirectory(dir_);
  }
  void TearDown() override {
    window_.reset();
    // Focus is shared by the whole process, and the focus test ends with the window minimised, so
    // it is restored here for later tests.
    Application::SetFocused(true);
    // The store is pointed back to its default place before the temporary directory is deleted.
    PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
    fs::remove_all(dir_);
  }
  // Returns false and prints the reason when no window can be made, so the caller can skip. Vsync
  // is turned off whatever the caller passes.
  bool Open(const WindowOptions& o = {}) {
    std::string error;
    WindowOptions options = o;
    options.vsync = false;
    window_ = Window::Create(options, &error);
    if (!window_) std::printf("no window here: %s\n", error.c_str());
    return window_ != nullptr;
  }
  static void Push(const SDL_Event& e) {
    // SDL_PushEvent takes a pointer to a non-const event, hence the copy. It returns 1 when the
    // event was queued. A failed ASSERT leaves only this helper, not the test that called it.
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
  }
  static void PushKey(SDL_Keycode key) {
    // Zeroing the event leaves its repeat count at 0, which marks a fresh key press and not a held
    // key.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
  }
  static void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
  }

  fs::path dir_;
  std::unique_ptr<Window> window_;
};

TEST_F(DesktopWindow, LosingAndRegainingTheFocusReachesTheApplication) {
  if (!Open()) GTEST_SKIP();
  // Starts as true so that the first check can pass only if the listener was really called.
  bool heard = true;
  int id = Application::AddFocusListener([&heard](bool f) { heard = f; });
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window_->PollEvents();
  EXPECT_FALSE(Application::isFocused());
  EXPECT_FALSE(heard);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window_->PollEvents();
  EXPECT_TRUE(Application::isFocused());
  EXPECT_TRUE(heard);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window_->PollEvents();
  EXPECT_FALSE(Application::isFocused()) << "a minimised window counts as out of focus";
  // The listener refers to a local variable, and TearDown sets the focus again after this scope
  // has ended, so it must be removed here.
  Application::RemoveFocusListener(id);
}

TEST_F(DesktopWindow, F11ShowsTheGameInTheCentredPortraitAreaAndBack) {
  if (!Open()) GTEST_SKIP();
  window_->SetSize(1920, 1080);  // offscreen, the window's size stands for the screen
  PushKey(SDLK_F11);
  window_->PollEvents();
  ASSERT_TRUE(window_->isFullscreen());
  EXPECT_EQ(window_->presentRect(), glm::ivec4(555, 0, 810, 1080));
  EXPECT_EQ(Screen::width(), 810);
  EXPECT_EQ(Screen::height(), 1080);

  // The pointer is in the game's pixels: the screen's centre is the game's centre, and
  // the area's left edge is the game's x 0.
  Input::Reset();
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 960;
  move.motion.y = 540;
  Push(move);
  window_->PollEvents();
  Input::BeginFrame();
  // 960 - 555 = 405, half of the 810-pixel area. The height is not cut, so y stays at 540.
  EXPECT_NEAR(Input::mousePosition().x, 405.0f, 1.0f);
  EXPECT_NEAR(Input::mousePosition().y, 540.0f, 1.0f);
  move.motion.x = 555;
  Push(move);
  window_->PollEvents();
  Input::BeginFrame();
  EXPECT_NEAR(Input::mousePosition().x, 0.0f, 1.0f);

  // A held F11 repeats; only the press counts.
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_F11;
  repeat.key.repeat = 1;
  Push(repeat);
  window_->PollEvents();
  // Had the repeat been counted as a second press, it would have switched fullscreen off again.
  EXPECT_TRUE(window_->isFullscreen());

  PushKey(SDLK_F11);
  window_->PollEvents();
  EXPECT_FALSE(window_->isFullscreen());
  // Outside fullscreen the whole window is used, even in this landscape shape; the portrait area
  // applies to fullscreen only.
  EXPECT_EQ(window_->presentRect(), glm::ivec4(0, 0, 1920, 1080));
  EXPECT_EQ(Screen::width(), 1920);
  Input::Reset();
}

TEST_F(DesktopWindow, ThePlacementRoundTripsThroughTheStoreAndLeavesTheProfileAlone) {
  // A saved profile, as the game writes it.
  const std::string profile = R"({"money":120,"name":"Ada"})";
  // The profile is saved before the window opens, so any change the window code made to it would
  // show in the comparisons below.
  PlayerPrefs::SetString("SaveData", profile);
  ASSERT_TRUE(PlayerPrefs::Save());

  if (!Open()) GTEST_SKIP();
  window_->SetPosition(130, 40);
  window_->SetSize(600, 700);  // it fits the offscreen display of 1024 x 768
  PushKey(SDLK_F11);
  window_->PollEvents();
  WindowGeometry g = window_->geometry();
  EXPECT_EQ(g, (WindowGeometry{130, 40, 600, 700, true})) << "fullscreen keeps the window's own placement";
  ASSERT_TRUE(WindowGeometry::Save(g));
  window_.reset();

  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("SaveData"), profile);
  auto back = WindowGeometry::Load();
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, g);
  nlohmann::json file = nlohmann::json::parse(std::ifstream(PlayerPrefs::FilePath()));
  EXPECT_EQ(file["SaveData"], profile);
  // The placement is stored as text, hence the quoted 600.
  EXPECT_EQ(file[WindowGeometry::kKeyWidth], "600");
  // The profile is a JSON document held as a string inside the store's own JSON, so it is parsed a
  // second time. Its two members are money and name.
  EXPECT_EQ(nlohmann::json::parse(file["SaveData"].get<std::string>()).size(), 2u) << "nothing went into the profile";

  // The next window opens there, fullscreen again.
  WindowOptions o;
  o.remembered = back;
  // A failure here is an error and not a reason to skip, because this test has already opened a
  // window once.
  ASSERT_TRUE(Open(o));
  EXPECT_TRUE(window_->isFullscreen());
  EXPECT_EQ(window_->geometry(), g);
}

TEST_F(DesktopWindow, APlacementOffEveryScreenOpensOnScreen) {
  // Where a monitor that is now unplugged used to be: right of, and above, the one there is.
  WindowOptions o;
  o.remembered = WindowGeometry{4000, -2500, 600, 700, false};
  if (!Open(o)) GTEST_SKIP();
  SDL_Rect d;
  // The usable bounds leave out areas such as task bars, so they can be smaller than the display
  // itself.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &d), 0) << SDL_GetError();
  WindowGeometry g = window_->geometry();
  EXPECT_EQ(g.width, 600);
  EXPECT_EQ(g.height, 700);
  EXPECT_GE(g.x, d.x);
  EXPECT_GE(g.y, d.y);
  EXPECT_LE(g.x + g.width, d.x + d.w);
  EXPECT_LE(g.y + g.height, d.y + d.h);
  int x = 0, y = 0;
  // The position is also asked of SDL, because geometry() alone would not show that the real
  // window was moved.
  SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &x, &y);
  EXPECT_EQ(glm::ivec2(x, y), glm::ivec2(g.x, g.y)) << "the window itself is there";
}

TEST_F(DesktopWindow, ADamagedPlacementIsIgnored) {
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"Window.width", "wide"}, {"Window.height", "-5"}, {"Window.x", "12px"}, {"Window.y", ""}};
  for (const Case& c : cases) {
    // A complete valid placement is written before each case, which also replaces the value
    // spoiled by the previous one. Load can then fail only because of the one key changed below.
    ASSERT_TRUE(WindowGeometry::Save({10, 20, 540, 960, false}));
    PlayerPrefs::SetString(c.key, c.value);
    EXPECT_FALSE(WindowGeometry::Load()) << c.key << " = " << c.value;
  }
}

}  // namespace
