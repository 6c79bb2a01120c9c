// Events put on SDL's own queue and read by the window's pump, as a real device's would be:
// a touch presses once even when SDL also sends its synthetic mouse copy; keys and
// controller buttons arrive as Keyboard and Gamepad input; a controller can come and go, and
// one that SDL itself runs (a virtual pad) is opened when plugged in, presses through SDL's
// controller events and rumbles with the haptic presets.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"
#include "platform/render/window.h"
#include "platform/services/haptics.h"
#include "support/virtual_controller.h"
#include "support/offscreen_window.h"

namespace {

using platform::Input;

class SdlInputEvents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = test_support::OpenOffscreenWindow(platform::WindowOptions{}, &error_).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no window: " << error_;
    platform::Engine::Reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { platform::Engine::Reset(); }

  // Puts the event on SDL's queue and runs a frame (whose first act is the window's pump).
  static void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void Frame() { platform::Engine::Frame(1.0f / 60.0f); }

  static SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  static SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }

  static platform::Window* window_;
  static std::string error_;
};
platform::Window* SdlInputEvents::window_ = nullptr;
std::string SdlInputEvents::error_;

TEST_F(SdlInputEvents, ATouchPressesOnceThoughSdlAlsoSendsItsMouseCopy) {
  int downs = 0, ups = 0;
  auto count = [&] {
    Frame();
    downs += Input::GetMouseButtonDown(0);
    ups += Input::GetMouseButtonUp(0);
  };
  // The finger and, as SDL sends it, the synthetic mouse press from the same touch.
  Push(Finger(SDL_FINGERDOWN, 0.5f, 0.75f));
  count();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_NEAR(Input::mousePosition().y, 0.25f * static_cast<float>(platform::Screen::height()), 1.0f);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
  count();
  Push(Finger(SDL_FINGERUP, 0.5f, 0.75f));
  count();
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID));
  count();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));

  // A real mouse still clicks.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, 0));
  count();
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 100, 0));
  count();
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST_F(SdlInputEvents, KeysArriveOnceEvenWhenTheSystemRepeatsThem) {
  using platform::Key;
  using platform::Keyboard;
  Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  Frame();
  EXPECT_TRUE(Keyboard::GetKeyDown(Key::Space));
  Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true));
  Push(KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER));
  Frame();
  EXPECT_FALSE(Keyboard::GetKeyDown(Key::Space));
  EXPECT_TRUE(Keyboard::GetKey(Key::Space));
  EXPECT_TRUE(Keyboard::GetKeyDown(Key::Enter)) << "the keypad's Enter is Enter";
  Push(KeyEvent(SDL_KEYUP, SDLK_SPACE));
  Push(KeyEvent(SDL_KEYDOWN, SDLK_t));
  Frame();
  EXPECT_TRUE(Keyboard::GetKeyUp(Key::Space));
  EXPECT_TRUE(Input::GetKeyDown('t')) << "letters still reach Input's own key reading";
}

TEST_F(SdlInputEvents, AControllerButtonFromSdlsQueueReachesTheGamepad) {
  using platform::Gamepad;
  using platform::GamepadButton;
  Push(PadButton(SDL_CONTROLLERBUTTONDOWN, 41, SDL_CONTROLLER_BUTTON_A));
  Frame();
  EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 41;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = 32767;
  Push(axis);
  Push(PadButton(SDL_CONTROLLERBUTTONUP, 41, SDL_CONTROLLER_BUTTON_A));
  Frame();
  EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::A));
  EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::StickRight));
  // Unplugged: SDL names the controller by its instance id; what it held lets go.
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 41;
  Push(gone);
  Frame();
  EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::StickRight));
  EXPECT_EQ(Gamepad::connectedCount(), 0);
}

TEST_F(SdlInputEvents, APluggedInControllerPressesThroughSdlAndRumbles) {
  using platform::Gamepad;
  using platform::GamepadButton;
  using Preset = platform::Haptics::Preset;
  platform::Haptics::Open();
  {
    testing_support::VirtualController pad;
    if (!pad.ok()) {
      platform::Haptics::Close();
      GTEST_SKIP() << "no virtual controller: " << pad.error();
    }
    Frame();
    EXPECT_EQ(Gamepad::connectedCount(), 1) << "opened as SDL announced it";

    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up (controllers count y downwards)
    Frame();
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::A));
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::StickUp));

    // Every preset rumbles, with the motor strengths of its table.
    EXPECT_TRUE(platform::Haptics::IsSupported());
    for (Preset p : {Preset::LightImpact, Preset::HeavyImpact, Preset::SoftImpact}) {
      const int before = pad.rumbles;
      platform::Haptics::Play(p);
      ASSERT_EQ(pad.rumbles, before + 1) << static_cast<int>(p);
      auto r = platform::Haptics::RumbleFor(p);
      EXPECT_NEAR(pad.lastLow / 65535.0f, r.low, 1e-3f);
      EXPECT_NEAR(pad.lastHigh / 65535.0f, r.high, 1e-3f);
    }

    // A second pad: the one in the player's hands (the last to press) is the one that rumbles.
    {
      testing_support::VirtualController other;
      ASSERT_TRUE(other.ok()) << other.error();
      Frame();
      EXPECT_EQ(Gamepad::connectedCount(), 2);
      // SDL passes on only a change of strength while a rumble still runs: a preset each.
      Preset presets[] = {Preset::Selection, Preset::Warning, Preset::Failure};
      int turn = 0;
      for (auto* hands : {&other, &pad, &other}) {
        hands->SetButton(SDL_CONTROLLER_BUTTON_B, true);
        Frame();
        hands->SetButton(SDL_CONTROLLER_BUTTON_B, false);
        Frame();
        const int mine = hands->rumbles, theirs = (hands == &pad ? other : pad).rumbles;
        platform::Haptics::Play(presets[turn++]);
        EXPECT_EQ(hands->rumbles, mine + 1) << (hands == &pad ? "the first pad" : "the second pad");
        EXPECT_EQ((hands == &pad ? other : pad).rumbles, theirs);
      }
    }
    Frame();
    EXPECT_EQ(Gamepad::connectedCount(), 1);
    EXPECT_TRUE(platform::Haptics::IsSupported()) << "the first pad again";

    pad.Unplug();
    Frame();
    EXPECT_EQ(Gamepad::connectedCount(), 0);
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::StickUp)) << "what it held lets go";
    EXPECT_FALSE(platform::Haptics::IsSupported());
  }
  platform::Haptics::Close();
}

}  // namespace
