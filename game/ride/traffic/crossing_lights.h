#pragma once
// The level crossing's warning lights: while a train is due (within `warning` seconds) or
// on its way through, the two red lamps of each signal post flash in turn.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class MeshRenderer;
}

namespace game {

class Train;

class CrossingLights : public platform::Component {
 public:
  platform::Ref<Train> train;
  std::vector<platform::Ref<platform::MeshRenderer>> lampsA, lampsB;  // flash in turn
  float warning = 2.5f;  // seconds before the pass begins

  bool flashing() const { return flashing_; }

  void Update() override;

 private:
  bool flashing_ = false;
};

}  // namespace game
