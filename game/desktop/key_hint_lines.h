#pragma once
// The game's own words for the keys and the controller's buttons, one line per moment: an
// open popup, the ride, each step of the kitchen, the story. The key hint (zenn/key_hint.h)
// shows each once, the first time the player presses a key there.
#include <string>

#include "zenn/controls.h"

namespace game {

class KeyHintLines {
 public:
  // The line for the current moment and device; "" where the keys need no words.
  static std::string For(Zenn::Controls::Device device);
  // Installs the key hint with these lines (the game does at start-up).
  static void Install();
};

}  // namespace game
