/*
 * Drives the train from one progress value: 0 to 1 is a pass, and below 0 is the wait before the
 * next. Update moves the model, advances the progress and then switches the trigger, while Blocks
 * answers from the same value projected ahead.
 */
#include "game/ride/traffic/train.h"

#include <algorithm>
#include <cmath>

#include "game/ride/traffic/crush.h"
#include "game/ride/traffic/passing_sound.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"

namespace game {

platform::BoxCollider2D* Train::Crossing() const { return GetComponent<platform::BoxCollider2D>(); }

void Train::Start() {
  // The crossing is open or closed from the first physics step on.
  if (auto* c = Crossing()) c->SetEnabled(OnCrossing(i_));
}

void Train::Update() {
  if (train) {
    glm::vec3 p = train->transform().localPosition();
    // At 0.375 the model is at x = 3.75, at 0.5 at -35. While waiting it is held at the start.
    p.x = i_ < 0.0f ? kStartX : kStartX - kTravel * std::min(i_, 1.0f);
    train->transform().SetLocalPosition(p);
  }
  i_ += platform::Time::deltaTime() * speed;
  if (i_ > 1.0f) {
    // With speed 0.08 and delay 4 this is -0.32, which takes 4 seconds to climb back to 0.
    i_ = -speed * delay;
    StartCoroutine(AnnounceNextPass());
  }
  if (auto* c = Crossing()) {
    bool on = OnCrossing(i_);
    if (c->enabled() != on) c->SetEnabled(on);
  }
}

platform::Routine Train::AnnounceNextPass() {
  while (i_ <= 0.0f) co_await platform::NextFrame{};
  if (train) PassingSound::PlayFrom(soundEffect, train->transform().position().x);
}

void Train::OnTriggerEnter2D(platform::Collider2D& other) { Crush::Hit(other, hazardKind()); }

float Train::ProgressIn(float seconds) const {
  float u = i_ + speed * std::max(seconds, 0.0f);
  // Each wrap drops to -speed x delay, as Update does.
  for (int guard = 0; u > 1.0f && guard < 64; ++guard) u = u - 1.0f - speed * delay;
  return u;
}

float Train::reachFrom() const {
  auto* c = Crossing();
  // Without a collider the reach is 1.5 to either side.
  float half = c ? c->size.x * 0.5f : 1.5f;
  return transform().TransformPoint({c ? c->offset.x : 0.0f, 0.0f, 0.0f}).x - half;
}

float Train::reachTo() const {
  auto* c = Crossing();
  float half = c ? c->size.x * 0.5f : 1.5f;
  return transform().TransformPoint({c ? c->offset.x : 0.0f, 0.0f, 0.0f}).x + half;
}

bool Train::Blocks(float t, float x0, float x1) const {
  // Ranges that just touch count as overlapping.
  if (x1 < reachFrom() || x0 > reachTo()) return false;
  return OnCrossing(ProgressIn(t));
}

}  // namespace game
