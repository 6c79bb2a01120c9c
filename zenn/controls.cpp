/*
 * Turns keyboard and gamepad state into game actions and remembers the device used last. The
 * queries read the platform's input directly; g_controls adds only the device and the frame of the
 * last Consume. Once a handler calls Consume, the press queries report nothing for the rest of
 * that frame, while PrimaryHeld and SubmitUp still answer. BeginFrame has to run each frame for
 * lastDevice to stay current.
 */
#include "zenn/controls.h"

#include <cstdint>

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"

namespace Zenn {
namespace {

using platform::Gamepad;
using platform::GamepadButton;
using platform::Key;
using platform::Keyboard;

struct ControlsState {
  int64_t consumedFrame = -1;
  Controls::Device device = Controls::Device::Pointer;
};
ControlsState g_controls;

// The mark needs no clearing: it expires when the frame count moves on.
bool Fresh() { return g_controls.consumedFrame != platform::Time::frameCount(); }
bool Pad(GamepadButton b) { return Gamepad::GetButtonDown(b); }

}  // namespace

bool Controls::PrimaryHeld() {
  return Keyboard::GetKey(Key::Space) || Keyboard::GetKey(Key::Up) || Keyboard::GetKey(Key::W) ||
         Gamepad::GetButton(GamepadButton::A);
}

bool Controls::PrimaryDown() {
  if (!Fresh()) return false;
  // A second key joining one already held is no new press.
  int held = Keyboard::GetKey(Key::Space) + Keyboard::GetKey(Key::Up) + Keyboard::GetKey(Key::W) +
             Gamepad::GetButton(GamepadButton::A);
  int down = Keyboard::GetKeyDown(Key::Space) + Keyboard::GetKeyDown(Key::Up) + Keyboard::GetKeyDown(Key::W) +
             Pad(GamepadButton::A);
  // Space held and W newly pressed gives held 2, down 1: no press. Both pressed in the same frame
  // gives 2 and 2: one press.
  return down > 0 && held == down;
}

// Button A also answers PrimaryDown and SubmitDown, so a handler that acts on it should call
// Consume to keep others from acting on the same press.
bool Controls::ActionDown() { return Fresh() && (Keyboard::GetKeyDown(Key::Space) || Pad(GamepadButton::A)); }
bool Controls::SubmitDown() { return Fresh() && (Keyboard::GetKeyDown(Key::Enter) || Pad(GamepadButton::A)); }
bool Controls::SubmitUp() {
  return Keyboard::GetKeyUp(Key::Enter) || Gamepad::GetButtonUp(GamepadButton::A);
}
bool Controls::CancelDown() { return Fresh() && (Keyboard::GetKeyDown(Key::Escape) || Pad(GamepadButton::B)); }
bool Controls::MenuDown() { return Fresh() && Pad(GamepadButton::Start); }

// Gives one direction per frame; when several are pressed together, the order up, down, left,
// right decides.
Controls::Direction Controls::NavigateDown() {
  if (!Fresh()) return Direction::None;
  if (Keyboard::GetKeyDown(Key::Up) || Pad(GamepadButton::DpadUp) || Pad(GamepadButton::StickUp)) return Direction::Up;
  if (Keyboard::GetKeyDown(Key::Down) || Pad(GamepadButton::DpadDown) || Pad(GamepadButton::StickDown))
    return Direction::Down;
  if (Keyboard::GetKeyDown(Key::Left) || Pad(GamepadButton::DpadLeft) || Pad(GamepadButton::StickLeft))
    return Direction::Left;
  if (Keyboard::GetKeyDown(Key::Right) || Pad(GamepadButton::DpadRight) || Pad(GamepadButton::StickRight))
    return Direction::Right;
  return Direction::None;
}

int Controls::TabDown() {
  if (!Fresh() || !Keyboard::GetKeyDown(Key::Tab)) return 0;
  return Keyboard::shift() ? -1 : 1;
}

int Controls::NumberDown() {
  if (!Fresh()) return 0;
  // Relies on the digit keys being numbered consecutively from D0. The lowest pressed digit wins,
  // and D0 is not tested because 0 means no digit.
  for (int n = 1; n <= 9; ++n)
    if (Keyboard::GetKeyDown(static_cast<Key>(static_cast<int>(Key::D0) + n))) return n;
  return 0;
}

bool Controls::RestartDown() { return Fresh() && Keyboard::GetKeyDown(Key::R); }

Controls::Device Controls::lastDevice() { return g_controls.device; }
void Controls::Consume() { g_controls.consumedFrame = platform::Time::frameCount(); }
bool Controls::consumed() { return !Fresh(); }

void Controls::BeginFrame() {
  // A mouse press wins over a key, and a key over the gamepad. With no new press the previous
  // device stands.
  if (platform::Input::GetMouseButtonDown(0)) g_controls.device = Device::Pointer;
  else if (Keyboard::anyKeyDown()) g_controls.device = Device::Keyboard;
  else if (Gamepad::anyButtonDown()) g_controls.device = Device::Gamepad;
}

// Also forgets a Consume made earlier in the current frame.
void Controls::Reset() { g_controls = ControlsState{}; }

}  // namespace Zenn
