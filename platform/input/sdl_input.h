#pragma once
// SDL's keyboard and game controller events, turned into Keyboard and Gamepad input. The
// window's event pump hands every key and controller event here. Controllers are opened as
// SDL announces them (at start for those already plugged in, later for hot-plugged ones) and
// closed when they go away; SDL maps them with its built-in controller database, plus any
// mappings in SDL_GAMECONTROLLERCONFIG / SDL_GAMECONTROLLERCONFIG_FILE.
#include "platform/input/keyboard.h"

union SDL_Event;

namespace platform {

class SdlInput {
 public:
  // True when the event was a key or controller event (and has been fed).
  static bool Handle(const SDL_Event& e);
  // The game's key for an SDL keycode (Key::None for keys the game has no name for).
  static Key KeyFor(int sdlKeycode);
};

}  // namespace platform
