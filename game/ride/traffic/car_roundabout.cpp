/*
 * Turns the level clock into a phase that drives both the drawn car and the two lane colliders, so
 * no angle is carried from frame to frame. Update and Blocks share PhaseAt and the window tests,
 * which keeps a forecast in step with the colliders that will be live. ColliderRange gives the
 * stretch of lane a collider covers, to Blocks and to the reach methods alike.
 */
#include "game/ride/traffic/car_roundabout.h"

#include <algorithm>
#include <cmath>

#include "game/ride/traffic/crush.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"

namespace game {

float CarRoundabout::PhaseAt(float t) const {
  // Time 0 gives 0.5, so the scene opens with the left window live; at speed 1 the right one is
  // centred on 0.5 seconds.
  float b = t * speed + 0.5f;
  return b - std::floor(b);
}

void CarRoundabout::Update() {
  float b = PhaseAt(platform::Time::timeSinceLevelLoad());
  if (graphic) graphic->transform().SetLocalEulerAngles({0.0f, -360.0f * b, 0.0f});
  if (colliderLeft && colliderLeft->activeSelf() != LeftWindow(b)) colliderLeft->SetActive(LeftWindow(b));
  if (colliderRight && colliderRight->activeSelf() != RightWindow(b)) colliderRight->SetActive(RightWindow(b));
}

void CarRoundabout::Trigger(platform::Collider2D& collider) { Crush::Hit(collider, hazardKind()); }

bool CarRoundabout::ColliderRange(const platform::GameObject* g, float* x0, float* x1) const {
  if (!g) return false;
  auto* box = g->GetComponent<platform::BoxCollider2D>();
  // An object without a box counts as 0.7 either side of its own origin.
  float half = box ? box->size.x * 0.5f : 0.7f;
  float cx = g->transform().TransformPoint({box ? box->offset.x : 0.0f, 0.0f, 0.0f}).x;
  *x0 = cx - half;
  *x1 = cx + half;
  return true;
}

float CarRoundabout::reachFrom() const {
  float a0, a1, b0, b1;
  bool l = ColliderRange(colliderLeft.get(), &a0, &a1), r = ColliderRange(colliderRight.get(), &b0, &b1);
  if (l && r) return std::min(a0, b0);
  return l ? a0 : r ? b0 : transform().position().x;
}

float CarRoundabout::reachTo() const {
  float a0, a1, b0, b1;
  bool l = ColliderRange(colliderLeft.get(), &a0, &a1), r = ColliderRange(colliderRight.get(), &b0, &b1);
  if (l && r) return std::max(a1, b1);
  return l ? a1 : r ? b1 : transform().position().x;
}

bool CarRoundabout::Blocks(float t, float x0, float x1) const {
  // Looks at one instant, not at the time up to it; ranges that merely touch count as blocked.
  float b = PhaseAt(platform::Time::timeSinceLevelLoad() + t);
  float c0, c1;
  if (LeftWindow(b) && ColliderRange(colliderLeft.get(), &c0, &c1) && x1 >= c0 && x0 <= c1) return true;
  if (RightWindow(b) && ColliderRange(colliderRight.get(), &c0, &c1) && x1 >= c0 && x0 <= c1) return true;
  return false;
}

}  // namespace game
