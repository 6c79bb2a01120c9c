#pragma once
// A scripted pointer timeline for demos and tests (--input FILE):
//
//   { "events": [
//       { "t": 0.5, "type": "down", "x": 0.5, "y": 0.2 },
//       { "t": 2.0, "type": "up" },
//       { "t": 3.0, "type": "tap", "x": 0.8, "y": 0.9 },
//       { "t": 4.0, "type": "move", "x": 0.3, "y": 0.3 },
//       { "t": 5.0, "type": "key", "key": "t" },
//       { "t": 6.0, "type": "keydown", "key": "space" },
//       { "t": 8.0, "type": "keyup", "key": "space" } ] }
//
// t is seconds of unscaled time since start; x and y are fractions of the screen from the
// bottom left (so a script works at any resolution). "up" and "move" without x/y reuse the
// last position. A "key" event presses and releases a key between two frames (a keystroke);
// "keydown" and "keyup" hold one. Keys go by name: a letter or digit, "space", "enter",
// "escape", "tab", "up", "down", "left", "right", "shift", "f1" to "f12" and the like; a
// "key" event without one is any key. Events are fed at the start of the first frame whose
// time has reached t.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/input/keyboard.h"

namespace app {

struct ScriptEvent {
  double t = 0;
  enum Type { Down, Up, Tap, Move, Key, KeyDown, KeyUp } type = Down;
  bool hasPos = false;
  glm::vec2 pos{0.5f};
  char key = 0;  // a letter or digit key's character (Input's own key reading), 0 for others
  platform::Key named = platform::Key::None;  // the key; None for "any key"
};

class InputScript {
 public:
  // Reads and checks the file (a regular file within SafeFile's size limit); on failure
  // returns false with a one-line reason.
  bool Load(const std::string& path, std::string& error);
  // The same from the file's text; `path` names it in messages.
  bool Parse(const std::string& text, const std::string& path, std::string& error);
  // Installs the frame hook that feeds the events.
  void Install();
  size_t remaining() const { return events_.size() - next_; }

 private:
  void Feed();
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  glm::vec2 last_{0.5f};
};

}  // namespace app
