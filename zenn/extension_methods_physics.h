#pragma once
// Steering a 2D body towards a velocity with bounded acceleration, applied as a force.
#include <glm/glm.hpp>

#include "platform/physics/rigidbody_2d.h"

namespace Zenn::ExtensionMethods {

// a = (target − velocity) ÷ frame dt, limited to maxAccel in length (zero when tiny).
void AccelerateTo(platform::Rigidbody2D& body, glm::vec2 targetVelocity, float maxAccel);
// The same along x only, limited to ±maxAccel.
void AccelerateXTo(platform::Rigidbody2D& body, float targetVelocityX, float maxAccel);

}  // namespace Zenn::ExtensionMethods
