/*
 * Advances the turn phase i every frame and derives the sails' pose, the creak and the trigger's
 * on/off state from it. Blocks runs the same phase forward to predict when the lane will be shut.
 */
#include "game/ride/scenery/windmill.h"

#include <cmath>

#include "game/ride/traffic/crush.h"
#include "game/ride/traffic/passing_sound.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"

namespace game {

bool Windmill::SailInLane(float i) {
  return (i > 0.0f && i < 0.025f) || (i > 0.22f && i < 0.275f) || (i > 0.72f && i < 0.775f) || (i > 0.97f && i < 1.0f);
}

platform::Collider2D* Windmill::Lane() const { return GetComponent<platform::Collider2D>(); }

void Windmill::Start() {
  if (auto* c = Lane()) c->SetEnabled(SailInLane(i));
}

void Windmill::Update() {
  bool wasInLane = SailInLane(i);
  i += platform::Time::deltaTime() * speed;
  // One subtraction is enough as long as a frame advances less than a full turn.
  if (i > 1.0f) i -= 1.0f;
  // Creaks only on entering a window; going from 0.99 to 0.01 stays in lane across the wrap, so
  // that sail creaks once.
  if (SailInLane(i) && !wasInLane) PassingSound::PlayFrom(creak, transform().position().x);
  if (blades) blades->transform().SetLocalEulerAngles({360.0f * i, 90.0f, -90.0f});
  if (auto* c = Lane()) {
    bool on = SailInLane(i);
    if (c->enabled() != on) c->SetEnabled(on);
  }
}

void Windmill::OnTriggerEnter2D(platform::Collider2D& other) { Crush::Hit(other, hazardKind()); }

float Windmill::reachFrom() const {
  auto* box = GetComponent<platform::BoxCollider2D>();
  float half = box ? box->size.x * 0.5f : 1.0f;
  return transform().TransformPoint({box ? box->offset.x : 0.0f, 0.0f, 0.0f}).x - half;
}

float Windmill::reachTo() const {
  auto* box = GetComponent<platform::BoxCollider2D>();
  float half = box ? box->size.x * 0.5f : 1.0f;
  return transform().TransformPoint({box ? box->offset.x : 0.0f, 0.0f, 0.0f}).x + half;
}

bool Windmill::Blocks(float t, float x0, float x1) const {
  if (x1 < reachFrom() || x0 > reachTo()) return false;
  // With i = 0.9 and speed 0.1, 3.5 seconds ahead gives 1.25, which wraps to 0.25: a sail is in
  // the lane.
  float p = i + speed * t;
  return SailInLane(p - std::floor(p));
}

}  // namespace game
