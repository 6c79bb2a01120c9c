#pragma once
// Result of a ray or line cast. Reads as false when nothing was hit.
#include <glm/glm.hpp>

namespace platform {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // nullptr for a static collider
  Transform* transform = nullptr;    // the collider's object's transform
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;  // from the origin, world units
  float fraction = 0.0f;  // distance / the cast's length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
