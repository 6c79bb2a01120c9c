#pragma once
// When the run plays itself: the finger presses the menu's play button once the menu popup
// is up and nothing else is going on.
#include "platform/core/component.h"

namespace game {

class MenuAutoplay : public platform::Component {
 public:
  static constexpr float kPause = 0.4f;
  static constexpr float kSettle = 0.7f;  // the window's slide in is over by then
  void Update() override;

 private:
  const void* window_ = nullptr;
  float seenFor_ = 0.0f;
};

}  // namespace game
