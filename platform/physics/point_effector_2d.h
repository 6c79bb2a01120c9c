#pragma once
// A radial force field around its object's position, acting on every body that overlaps the
// trigger collider(s) on the same object. Positive forceMagnitude pushes away, negative
// pulls in. The force falls off with distance d (world units, times distanceScale):
// Constant keeps it, InverseLinear divides by max(d, 1), InverseSquared by max(d, 1)².
#include "platform/core/component.h"

namespace platform {

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

class PointEffector2D : public Component {
 public:
  float forceMagnitude = 0.0f;  // N
  EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
  float distanceScale = 1.0f;
  bool useColliderMask = false;
  int colliderMask = -1;  // layers whose bodies are affected, when useColliderMask

  void OnEnable() override;
  void OnDisable() override;
  ~PointEffector2D() override;

 private:
  friend class PhysicsWorld;
  bool registered_ = false;
};

}  // namespace platform
