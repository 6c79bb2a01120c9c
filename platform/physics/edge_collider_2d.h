#pragma once
// An open polyline, such as a road surface. It is built as a smooth chain, so that wheels
// and boxes slide over the joints between segments instead of catching on them.
// Two-sided by default; with oneSided it is solid only from the left of the point order
// (above a road whose points run towards +x) and lets things through from the other side.
#include <cstring>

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
  // Bit for bit (a long road is compared at every step).
  bool ShapeChanged() const override {
    return oneSided != builtOneSided_ || points.size() != builtPoints_.size() ||
           (!points.empty() && std::memcmp(points.data(), builtPoints_.data(), points.size() * sizeof(glm::vec2)) != 0);
  }
  void RememberShape() override {
    builtPoints_ = points;
    builtOneSided_ = oneSided;
  }

 private:
  std::vector<glm::vec2> builtPoints_;
  bool builtOneSided_ = false;
};

}  // namespace platform
