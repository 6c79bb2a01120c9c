/*
 * Translates SDL events into calls on Keyboard, Gamepad and Input. Handle picks the branch by
 * event type, maps SDL's code with KeyFor, ButtonFor or AxisFor, and feeds the result on. A
 * controller has to be opened when it is announced before SDL sends its button and axis events;
 * from then on its instance id names it in the feeds and finds it again for closing. No state is
 * kept here, since SDL itself tracks the open controllers.
 */
#include "platform/input/sdl_input.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/core/debug.h"
#include "platform/core/input.h"
#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"

namespace platform {
namespace {

// On false, out is left unwritten, so the caller must test the result before reading it. Buttons
// without a GamepadButton end up there.
bool ButtonFor(Uint8 sdl, GamepadButton& out) {
  switch (sdl) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: out = GamepadButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
    default: return false;
  }
}

// Same contract as ButtonFor. Only the axis name is mapped; SDL's y-down direction is passed on as
// it is.
bool AxisFor(Uint8 sdl, GamepadAxis& out) {
  switch (sdl) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::TriggerLeft; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::TriggerRight; return true;
    default: return false;
  }
}

// The device index is only good for opening, as it can shift when controllers come and go. The
// instance id stays the same for the whole connection, so that is what Gamepad is given.
void OpenController(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  // A controller that fails to open is logged and never fed as connected.
  if (!c) {
    Debug::Log(std::string("Game controller ") + std::to_string(deviceIndex) + " cannot be used: " + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL may have no name for the controller, and appending a null pointer to a string is
  // undefined, hence the fallback below.
  const char* name = SDL_GameControllerName(c);
  Debug::Log(std::string("Game controller connected: ") + (name ? name : "unnamed") +
             (SDL_GameControllerHasRumble(c) ? " (rumble)" : ""));
  Gamepad::FeedConnected(static_cast<int>(id), true);
}

// The lookup gives null for a controller that was never opened; the disconnect is logged and fed
// all the same.
void CloseController(SDL_JoystickID id) {
  // Opening counts references; the one taken in OpenController is given back here.
  if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(c);
  Debug::Log("Game controller disconnected");
  Gamepad::FeedConnected(static_cast<int>(id), false);
}

}  // namespace

Key SdlInput::KeyFor(int k) {
  // SDL's keycodes for letters and digits are their lower-case ASCII characters, the same values
  // Key uses, so a cast is enough.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<Key>(k);
  // F1 to F12 run consecutively in both enumerations: SDLK_F5 is 4 past SDLK_F1 and lands on
  // Key::F5.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_RETURN2: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button arrives as AC_BACK
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    // Left and right modifiers share one Key, so the game cannot tell them apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    // Keypad digits act as the digit row. They are spelled out because SDL places keypad 0 after
    // keypad 9 while Key starts at D0, so one offset would not fit them all.
    case SDLK_KP_1: return Key::D1;
    case SDLK_KP_2: return Key::D2;
    case SDLK_KP_3: return Key::D3;
    case SDLK_KP_4: return Key::D4;
    case SDLK_KP_5: return Key::D5;
    case SDLK_KP_6: return Key::D6;
    case SDLK_KP_7: return Key::D7;
    case SDLK_KP_8: return Key::D8;
    case SDLK_KP_9: return Key::D9;
    case SDLK_KP_0: return Key::D0;
    default: return Key::None;
  }
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode k = e.key.keysym.sym;
      const Key key = KeyFor(k);
      if (e.type == SDL_KEYUP) {
        // A keycode that KeyFor does not know arrives as Key::None, which Keyboard drops.
        Keyboard::FeedKeyUp(key);
      } else if (!e.key.repeat) {
        // Auto-repeats do not get here; they are consumed without being fed.
        Keyboard::FeedKeyDown(key);
        // The character keys also reach Input's simple key reading.
        bool plain = (k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9);
        // Other keys are sent as 0, since keycodes such as the arrows do not fit in a char. Keypad
        // 1 is therefore Key::D1 for Keyboard but 0 here.
        Input::FeedKeyDown(plain ? static_cast<char>(k) : 0);
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);  // a device index here
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);  // an instance id here
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      // An unmapped button still counts as handled, but nothing is fed for it.
      if (ButtonFor(e.cbutton.button, b))
        Gamepad::FeedButton(static_cast<int>(e.cbutton.which), b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis a;
      // SDL reports 16-bit integers: 32767 becomes 1.0 and 16384 about 0.5. Triggers start at 0,
      // so they stay in the range 0 to 1.
      if (AxisFor(e.caxis.axis, a))
        Gamepad::FeedAxis(static_cast<int>(e.caxis.which), a, static_cast<float>(e.caxis.value) / 32767.0f);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
