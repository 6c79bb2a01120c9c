/*
 * Pushes the shape of its own path onto the listed ones, skipping dead references and itself.
 */
#include "game/ride/scenery/path_controller.h"

#include <algorithm>
#include <sstream>

#include "platform/core/core.h"
#include "platform/services/bezier_path.h"

namespace game {

void PathController::Update() {
  auto* own = GetComponent<platform::BezierPath>();
  if (!own) return;
  for (auto& ref : paths) {
    platform::BezierPath* p = ref.get();
    if (!p || p == own) continue;
    // Paths may differ in length: the surplus points of the longer one are left alone.
    size_t n = std::min(own->controlPoints.size(), p->controlPoints.size());
    for (size_t j = 0; j < n; ++j) {
      glm::vec3 want{own->controlPoints[j].x, own->controlPoints[j].y, p->controlPoints[j].z};
      // Values are copied exactly, so this comparison holds until something moves and the log
      // stays quiet.
      if (p->controlPoints[j] == want) continue;
      p->controlPoints[j] = want;
      std::ostringstream line;
      line << "controlPoint: (" << want.x << ", " << want.y << ", " << want.z << ")";
      platform::Debug::Log(line.str());
    }
  }
}

}  // namespace game
