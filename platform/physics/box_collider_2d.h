/*
 * Supplies a rectangle centred on the offset as one four-corner polygon, and notices a resize by
 * comparing against the size last remembered.
 */
#pragma once
#include "platform/physics/collider_2d.h"

namespace platform {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f, 1.0f};

 protected:
  void GetShapes(Shapes& out) const override {
    // A size of (2, 1) gives corners at ±1 and ±0.5 around the offset.
    glm::vec2 h = size * 0.5f;
    out.polygons.push_back({offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y),
                            offset + glm::vec2(h.x, h.y), offset + glm::vec2(-h.x, h.y)});
  }
  bool ShapeChanged() const override { return size != builtSize_; }
  void RememberShape() override { builtSize_ = size; }

 private:
  glm::vec2 builtSize_{-1.0f};
};

}  // namespace platform
