#pragma once
// A breakable prop (a crate, a fence, a market stall's table). On the first contact with an
// object whose layer is in `smashLayers` it is smashed, and 0.1 s of game time later its
// object moves to the layer "Debris", in which it no longer blocks the bike. It happens once.
#include <functional>

#include "platform/core/component.h"
#include "platform/physics/layer_mask.h"

namespace game {

class Smashable : public platform::Component {
 public:
  static constexpr float kDebrisDelay = 0.1f;

  platform::LayerMask smashLayers;
  // The prop's own show when it breaks (its sound, its pieces); called once, at the contact.
  std::function<void(Smashable&, const platform::Collision2D&)> onSmashed;

  bool smashed() const { return smashed_; }

  void OnCollisionEnter2D(const platform::Collision2D& collision) override;

 private:
  platform::Routine MoveToDebris();
  bool smashed_ = false;
};

}  // namespace game
