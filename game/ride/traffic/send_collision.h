#pragma once
// Hands a collider object's contacts to whoever the prop wires up: on contact begin, on
// every physics step of contact and on contact end, the matching event is invoked with the
// contact.
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace game {

class SendCollision : public platform::Component {
 public:
  class CollisionEvent {
   public:
    using Listener = std::function<void(const platform::Collision2D&)>;
    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(const platform::Collision2D& c) const {
      for (const auto& l : listeners_) l(c);
    }

   private:
    std::vector<Listener> listeners_;
  };

  CollisionEvent collisionEnterEvent, collisionStayEvent, collisionExitEvent;

  void OnCollisionEnter2D(const platform::Collision2D& c) override { collisionEnterEvent.Invoke(c); }
  void OnCollisionStay2D(const platform::Collision2D& c) override { collisionStayEvent.Invoke(c); }
  void OnCollisionExit2D(const platform::Collision2D& c) override { collisionExitEvent.Invoke(c); }
};

}  // namespace game
