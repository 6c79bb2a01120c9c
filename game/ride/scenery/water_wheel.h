#pragma once
// A water wheel under the boardwalk whose paddles come up through the deck. Each physics step
// its kinematic 2D body is turned to rotationSpeed x time degrees; it moves the bike only by
// contact (a bumpy push along the deck).
#include "platform/core/component.h"

namespace game {

class WaterWheel : public platform::Component {
 public:
  float rotationSpeed = 30.0f;  // degrees per second

  void FixedUpdate() override;
};

}  // namespace game
