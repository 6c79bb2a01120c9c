#pragma once
// Splits a simple polygon into convex pieces for the physics engine: ear clipping into
// triangles, then merging neighbours while the union stays convex and small enough.
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class PolygonDecomposition {
 public:
  // Convex, counter-clockwise pieces of at most maxVertices each that together cover the
  // outline (either winding; repeated and collinear points are dropped). *ok is set false
  // when the outline is not a simple polygon (the pieces then cover it only roughly).
  static std::vector<std::vector<glm::vec2>> Decompose(const std::vector<glm::vec2>& outline, int maxVertices = 8,
                                                       bool* ok = nullptr);
  static float SignedArea(const std::vector<glm::vec2>& polygon);  // > 0 counter-clockwise
  static bool IsConvex(const std::vector<glm::vec2>& polygon);    // counter-clockwise, no reflex corner
};

}  // namespace platform
