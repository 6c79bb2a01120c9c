#pragma once
// A polygon from one outline (a simple polygon, either winding, convex or not). Concave
// outlines are split into convex pieces of at most 8 vertices.
#include "platform/physics/collider_2d.h"

namespace platform {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void SetPath(const std::vector<glm::vec2>& outline) { points = outline; }

 protected:
  void GetShapes(Shapes& out) const override {
    std::vector<glm::vec2> p = points;
    for (auto& v : p) v += offset;
    out.polygons.push_back(std::move(p));
  }
  bool ShapeChanged() const override { return points != builtPoints_; }
  void RememberShape() override { builtPoints_ = points; }

 private:
  std::vector<glm::vec2> builtPoints_;
};

}  // namespace platform
