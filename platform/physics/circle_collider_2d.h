/*
 * Supplies a single circle around the offset and reports a change whenever the radius differs from
 * the one last remembered.
 */
#pragma once
#include "platform/physics/collider_2d.h"

namespace platform {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void GetShapes(Shapes& out) const override { out.circles.push_back({offset, radius}); }
  bool ShapeChanged() const override { return radius != builtRadius_; }
  void RememberShape() override { builtRadius_ = radius; }

 private:
  // Differs from the default radius, so a new collider starts out as changed.
  float builtRadius_ = -1.0f;
};

}  // namespace platform
