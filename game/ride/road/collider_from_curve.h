#pragma once
// The road collider of a section, made from its path: the path's vertices, then the last one
// and the first one moved 50 down, a body 50 units deep under the road line.
//
// It is kept as a smooth chain (EdgeCollider2D) rather than a filled polygon: a filled body
// would be cut into convex pieces whose seams wheels can catch on, and the chain gives the same
// outline. Generate runs when a section is made; after that the stored points are used.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class BezierPath;
}

namespace game {

class ColliderFromCurve : public platform::Component {
 public:
  // The section's path component.
  platform::Ref<platform::BezierPath> path;

  // Sets the EdgeCollider2D on this object (added when missing) to Outline of the path's
  // local vertices. Does nothing without a path.
  void Generate();

  // The vertices followed by the last and the first moved `depth` down.
  static std::vector<glm::vec2> Outline(const std::vector<glm::vec2>& vertices, float depth);
};

}  // namespace game
