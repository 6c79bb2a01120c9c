#include "game/ride/road/collider_from_curve.h"

#include "game/ride/road/section_template.h"
#include "platform/core/game_object.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/services/bezier_path.h"

namespace game {

std::vector<glm::vec2> ColliderFromCurve::Outline(const std::vector<glm::vec2>& vertices, float depth) {
  std::vector<glm::vec2> out = vertices;
  if (vertices.empty()) return out;
  out.push_back(vertices.back() - glm::vec2(0.0f, depth));
  out.push_back(vertices.front() - glm::vec2(0.0f, depth));
  return out;
}

void ColliderFromCurve::Generate() {
  if (!path) return;
  std::vector<glm::vec2> local;
  for (const auto& v : path->path().localPoints) local.emplace_back(v.x, v.y);
  auto* edge = gameObject()->GetComponent<platform::EdgeCollider2D>();
  if (!edge) edge = gameObject()->AddComponent<platform::EdgeCollider2D>();
  // The path's local space is the section's; this object sits at the section's origin.
  edge->points = Outline(local, SectionTemplate::kColliderDepth);
  // The outline runs along the top towards +x: the left of its point order is outside.
  edge->oneSided = sides == Sides::Outside;
}

}  // namespace game
