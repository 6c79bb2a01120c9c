#pragma once
// Destroys its object `seconds` of game time after it starts (splinters, spent effects).
#include "platform/core/component.h"

namespace game {

class Expire : public platform::Component {
 public:
  float seconds = 3.0f;

  void Update() override;

 private:
  float age_ = 0.0f;
};

}  // namespace game
