#pragma once
// Runs beside the story's and the tutorial's controller: pulses the panel's tap hint while the
// scene waits for a tap, and, when the run plays itself, taps on like a reader who takes a
// moment over each line.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace game {

class StoryStage : public platform::Component {
 public:
  static constexpr float kReadingTime = 0.45f;  // the autopilot's pause before each tap

  platform::Ref<platform::Text> hint;
  // True while the controller would ignore a tap (its panel is changing, or it is done).
  std::function<bool()> busy;

  // The scene waits for a tap now.
  bool waiting() const;
  void Update() override;

 private:
  float shownFor_ = 0.0f;
};

}  // namespace game
