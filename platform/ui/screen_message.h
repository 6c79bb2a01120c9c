#pragma once
// A one-line notice near the bottom of the screen, over everything (window template
// "ScreenMessage"): it fades in, stays a moment and fades out by itself, in real time, so
// it shows the same in a paused game. A new one replaces the one showing. It survives scene
// changes and never takes a touch.
#include <string>

namespace platform {

class GameObject;

class ScreenMessage {
 public:
  static constexpr float kSeconds = 3.0f;
  static constexpr const char* kTemplate = "ScreenMessage";
  // The notice's root (nullptr when the template cannot be had; the line is logged anyway).
  static GameObject* Show(const std::string& line, float seconds = kSeconds);
  // The one showing, or nullptr.
  static GameObject* current();
};

}  // namespace platform
