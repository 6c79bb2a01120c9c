#pragma once
// The rider's crash sensor, on the rider's body: whenever the body touches anything it can
// touch (the road, an obstacle; the layers decide), the ride ends in a crash there.
#include "platform/core/component.h"

namespace game {

class SendMarioHitCollision : public platform::Component {
 public:
  void OnCollisionEnter2D(const platform::Collision2D& collision) override { Hit(collision); }
  void OnCollisionStay2D(const platform::Collision2D& collision) override { Hit(collision); }

 private:
  void Hit(const platform::Collision2D& collision);
};

}  // namespace game
