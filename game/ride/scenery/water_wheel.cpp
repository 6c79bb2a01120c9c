/*
 * Derives the wheel's angle from game time each physics step, so no stored angle accumulates
 * error.
 */
#include "game/ride/scenery/water_wheel.h"

#include "platform/core/core.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

void WaterWheel::FixedUpdate() {
  if (auto* body = GetComponent<platform::Rigidbody2D>()) body->MoveRotation(rotationSpeed * platform::Time::time());
}

}  // namespace game
