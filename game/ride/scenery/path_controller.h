#pragma once
// Keeps other paths of a section on the shape of its own: each frame every control point of
// every listed path takes x and y from the controller's path (keeping its own z). A point
// that changes is logged ("controlPoint: " and the point).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class BezierPath;
}

namespace game {

class PathController : public platform::Component {
 public:
  std::vector<platform::Ref<platform::BezierPath>> paths;

  void Update() override;
};

}  // namespace game
