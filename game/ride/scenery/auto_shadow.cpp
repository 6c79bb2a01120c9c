/*
 * Drops the object onto the ground its ray finds and tilts it to the slope, leaving the transform
 * untouched when disabled or on a miss.
 */
#include "game/ride/scenery/auto_shadow.h"

#include <cmath>

#include "platform/core/core.h"
#include "platform/physics/physics_2d.h"

namespace game {

bool AutoShadow::UpdatePosition() {
  if (!enabled()) return false;
  glm::vec3 p = transform().position();
  auto hit = platform::Physics2D::Raycast({p.x, p.y + 10.0f}, {0.0f, -1.0f}, 1000.0f, groundMask);
  if (!hit) return false;
  float z = transform().parent() ? transform().parent()->position().z : p.z;
  transform().SetPosition({hit.point.x, hit.point.y + kLift, z});
  // Flat ground has the normal (0, 1): the angle is 90 and the first Euler angle becomes 180 - 90
  // = 90.
  float normalAngle = std::atan2(hit.normal.y, hit.normal.x) * 180.0f / 3.14159265358979f;
  transform().SetEulerAngles({180.0f - normalAngle, 90.0f, 90.0f});
  return true;
}

}  // namespace game
