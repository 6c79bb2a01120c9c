#pragma once
// An open polyline, such as a road surface. It is built as a smooth chain, so that wheels
// and boxes slide over the joints between segments instead of catching on them.
// Two-sided by default; with oneSided it is solid only from the left of the point order
// (above a road whose points run towards +x) and lets things through from the other side.
#include "platform/physics/collider_2d.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  bool oneSided = false;

 protected:
  void GetShapes(Shapes& out) const override {
    std::vector<glm::vec2> p = points;
    for (auto& v : p) v += offset;
    out.chains.push_back(std::move(p));
    out.chainsOneSided = oneSided;
  }
  bool ShapeChanged() const override { return points != builtPoints_ || oneSided != builtOneSided_; }
  void RememberShape() override {
    builtPoints_ = points;
    builtOneSided_ = oneSided;
  }

 private:
  std::vector<glm::vec2> builtPoints_;
  bool builtOneSided_ = false;
};

}  // namespace platform
