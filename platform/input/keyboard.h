#pragma once
// The keyboard as keys held, pressed this frame and released this frame. A backend (the SDL
// window, an --input script, a test) feeds key transitions; Input::BeginFrame applies them at
// the start of each frame, so a key pressed and released between two frames still reads as
// down (and up) for exactly one frame.
#include <cstdint>
#include <string>

namespace platform {

// Printable keys carry their (lower-case) character; the rest sit above 127.
enum class Key : uint16_t {
  None = 0,
  Tab = '\t',
  Enter = '\r',
  Escape = 27,
  Space = ' ',
  D0 = '0', D1, D2, D3, D4, D5, D6, D7, D8, D9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Up = 256, Down, Left, Right,
  Shift, Ctrl, Alt,
  Backspace, Delete, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  kCount
};

class Keyboard {
 public:
  static bool GetKey(Key key);      // held now
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame
  static bool shift() { return GetKey(Key::Shift); }
  // Any key went down this frame.
  static bool anyKeyDown();
  // A key was pressed since start (or Reset).
  static bool used();

  // The key of a letter or digit character (either case), Key::None for anything else.
  static Key FromChar(char c);
  // "space", "escape", "enter", "tab", "up" ... "f12", or a letter or digit; Key::None if unknown.
  static Key FromName(const std::string& name);

  // Backend side: queued, applied by Input::BeginFrame.
  static void FeedKeyDown(Key key);
  static void FeedKeyUp(Key key);
  // Every held key goes up (the window lost the keyboard: its releases never arrive).
  static void ReleaseAll();
  static void BeginFrame();
  static void Reset();
};

}  // namespace platform
