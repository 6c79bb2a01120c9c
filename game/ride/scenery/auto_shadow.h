#pragma once
// Lays a shadow (or any flat piece) on the ground under it: a ray from 10 units above the
// object straight down over 1000 units; on a hit the object goes to the hit point raised by
// 0.05, at its parent's z, turned to (180 - normal angle, 90, 90) degrees, the normal angle
// being atan2 of the hit normal in degrees. The piece's mesh lies in its local x-y plane
// facing -z, which that turn lays flat on the ground along the slope.
//
// With `everyFrame` it does so after every frame (the shadow of something that moves).
#include "platform/core/component.h"
#include "platform/physics/layer_mask.h"

namespace game {

class AutoShadow : public platform::Component {
 public:
  static constexpr float kLift = 0.05f;

  int groundMask = platform::LayerMask::DefaultRaycastLayers;
  bool everyFrame = false;

  // Places it (when enabled); false when the ray found nothing.
  bool UpdatePosition();
  void LateUpdate() override {
    if (everyFrame) UpdatePosition();
  }
};

}  // namespace game
