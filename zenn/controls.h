#pragma once
// What the keyboard and a game controller mean to the game, in one table, so every screen
// reads the same keys:
//
//   primary   hold Space, Up or W, or the controller's A       (pedalling)
//   action    Space or A                                      (the kitchen's stops, story taps)
//   submit    Enter or A                                      (presses the focused button)
//   cancel    Escape or B                                     (backs out of a popup)
//   menu      the controller's Start                          (the ride's settings)
//   navigate  arrow keys, the D-pad or the left stick         (moves the focus; flicks the dough)
//   tab       Tab forwards, Shift+Tab backwards
//   number    1..9 (also on the keypad)                       (the kitchen's plates)
//   restart   R
//
// The focus navigator reads the presses of a frame first (an engine hook right after input);
// when it acts on them it calls Consume(), and for the rest of that frame every *Down query
// answers false, so one press never does two things (Escape closing the settings and the
// ride reopening them in the same frame). Held states are never consumed.
namespace Zenn {

class Controls {
 public:
  enum class Direction { None, Up, Down, Left, Right };
  enum class Device { Pointer, Keyboard, Gamepad };

  static bool PrimaryHeld();
  static bool PrimaryDown();
  static bool ActionDown();
  static bool SubmitDown();
  static bool SubmitUp();
  static bool CancelDown();
  static bool MenuDown();
  static Direction NavigateDown();
  static int TabDown();     // +1, -1 or 0
  static int NumberDown();  // 1..9, or 0
  static bool RestartDown();

  // The device of the last press (pointer until a key or button is pressed).
  static Device lastDevice();
  static bool keysInUse() { return lastDevice() != Device::Pointer; }

  static void Consume();
  static bool consumed();
  // Consumed for the current frame only.
  // Once a frame before anything reads the controls: follows the last device (the focus
  // navigator's hook calls it).
  static void BeginFrame();
  static void Reset();
};

}  // namespace Zenn
