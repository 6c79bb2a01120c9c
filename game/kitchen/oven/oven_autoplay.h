#pragma once
// The autopilot in the two oven scenes (when AutoFinger is active): in "Oven" it times a tap
// for the marker's pass through the middle of the bar, a few hundredths of a second off by
// seeded chance; in "OvenQuick" it taps the cook button once it has sprung up.
#include "platform/core/component.h"

namespace game {

class OvenAutoplay : public platform::Component {
 public:
  void Start() override;
  void Update() override;
  // Seconds from `now` until the marker (i = sin(t * speed)) next passes the middle, at
  // least `lead` seconds away.
  static float UntilMiddle(float now, float speed, float lead);

 private:
  float error_ = 0.0f;
  bool tapped_ = false;
};

}  // namespace game
