#pragma once
// Surface properties shared by colliders. Friction mixes as the geometric mean of the two
// surfaces, bounciness as the larger of the two.
namespace platform {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

}  // namespace platform
