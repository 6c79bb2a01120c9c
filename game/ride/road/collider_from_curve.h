#pragma once
// The road collider of a section, made from its path: the path's vertices, then the last one
// and the first one moved 50 down, a body 50 units deep under the road line.
//
// It is kept as a smooth chain (EdgeCollider2D) rather than a filled polygon: a filled body
// would be cut into convex pieces whose seams wheels can catch on, and the chain gives the same
// outline. Generate runs when a section is made; after that the stored points are used.
//
// Sides: a road is only ever met from outside its body (from above, or an end wall from
// beyond its end): nothing starts inside a body 50 deep, and the ragdoll, the pizzas and
// hazards all land on it from above. So by default only the outside is solid, which halves
// the road's share of the physics work. A piece that something can meet from the other side
// of its line, such as a loop ridden round on the inside or a road with traffic underneath,
// asks for Sides::Both.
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
  enum class Sides {
    Outside,  // solid from above the road line and outside the body only
    Both,     // solid from either side of every segment
  };

  // The section's path component.
  platform::Ref<platform::BezierPath> path;
  // Which sides are solid; set before Generate.
  Sides sides = Sides::Outside;

  // Sets the EdgeCollider2D on this object (added when missing) to Outline of the path's
  // local vertices, one-sided or two-sided as `sides` says. Does nothing without a path.
  void Generate();

  // The vertices followed by the last and the first moved `depth` down.
  static std::vector<glm::vec2> Outline(const std::vector<glm::vec2>& vertices, float depth);
};

}  // namespace game
