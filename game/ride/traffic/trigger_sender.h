#pragma once
// Passes the triggers of a collider object on to another object: on a trigger entered, every
// component of `target` that receives "Trigger" (a TriggerReceiver) gets the entering
// collider. The roundabout's two lane colliders and the turbine's rotor use it, because
// contact calls only reach the components of the collider's own object.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  virtual void Trigger(platform::Collider2D& collider) = 0;
};

class TriggerSender : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;

  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace game
