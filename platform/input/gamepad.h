#pragma once
// Game controllers as one merged pad: a button reads as held while any connected controller
// holds it, and the left stick is the one moved last. A backend (the SDL event pump, a test)
// feeds connections, buttons and axes; Input::BeginFrame applies them at the start of each
// frame, like the keyboard. A controller that goes away releases what it held.
//
// The left stick also reads as four digital directions (StickUp ...): pushed past 0.5 of its
// travel it goes down, and only back under 0.3 does it go up again, so a stick resting near
// the threshold does not flutter.
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

enum class GamepadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  StickUp, StickDown, StickLeft, StickRight,  // the left stick as directions (not fed)
  kCount
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, kCount };

class Gamepad {
 public:
  static bool GetButton(GamepadButton b);
  static bool GetButtonDown(GamepadButton b);
  static bool GetButtonUp(GamepadButton b);
  // -1..1 with y up; a small dead zone reads as 0.
  static glm::vec2 leftStick();
  static int connectedCount();
  // Any button went down (or the stick left its rest) this frame.
  static bool anyButtonDown();
  // A button was pressed since start (or Reset).
  static bool used();
  // The controller (as fed) that pressed a button last, -1 before any or once it went away:
  // the one in the player's hands, which the haptics rumble.
  static int lastPad();

  // Backend side. `pad` identifies a controller (SDL's instance id); values are -1..1 for
  // sticks (y down, as controllers report it) and 0..1 for triggers.
  static void FeedConnected(int pad, bool connected);
  static void FeedButton(int pad, GamepadButton b, bool down);
  static void FeedAxis(int pad, GamepadAxis axis, float value);
  static void BeginFrame();
  static void Reset();
};

}  // namespace platform
