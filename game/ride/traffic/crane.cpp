/*
 * Poses the crane's members from one repeating curve and forecasts where the hanging load will be.
 * Start samples the load's path by posing the crane through its whole range; after that Update
 * advances `i` and poses, FixedUpdate takes the girder's position to the load's body, and
 * LateUpdate fits the cable once the girder has moved. Blocks moves nothing: it reads the curve
 * ahead of `i` and looks the load's centre up in the samples.
 */
#include "game/ride/traffic/crane.h"

#include <algorithm>
#include <cmath>

#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {
namespace {

constexpr int kSamples = 48;
// The top of the rider's head above the road, with a margin: a load lower than this blocks.
constexpr float kClearance = 1.45f;

}  // namespace

void Crane::AnimationMember::SuckStart() {
  if (!transform) return;
  startLocalPosition = transform->transform().localPosition();
  startLocalEulerAngles = transform->transform().localEulerAngles();
}

void Crane::AnimationMember::SuckEnd() {
  if (!transform) return;
  endLocalPosition = transform->transform().localPosition();
  endLocalEulerAngles = transform->transform().localEulerAngles();
}

void Crane::AnimationMember::Apply(float a) const {
  if (!transform) return;
  a = std::clamp(a, 0.0f, 1.0f);
  platform::Transform& t = transform->transform();
  t.SetLocalPosition(glm::mix(startLocalPosition, endLocalPosition, a));
  glm::quat q0 = platform::Transform::Euler(startLocalEulerAngles);
  glm::quat q1 = platform::Transform::Euler(endLocalEulerAngles);
  if (glm::dot(q0, q1) < 0.0f) q1 = -q1;  // the short way round
  t.SetLocalRotation(glm::normalize(q0 * (1.0f - a) + q1 * a));
}

float Crane::CurveAt(float t) const {
  const auto& keys = animationCurve.keys();
  if (keys.size() >= 2) {
    float t0 = keys.front().time, span = keys.back().time - t0;
    // Wraps t into the span of the keys: with keys from 1 to 3, t 6.5 becomes 1 + 5.5 - 2 x 2 =
    // 2.5. A zero span is left alone, as it can't be divided by.
    if (span > 0.0f) t = t0 + (t - t0) - span * std::floor((t - t0) / span);
  }
  return animationCurve.Evaluate(t);
}

void Crane::Pose(float a) {
  for (const auto& m : animationMembers) m.Apply(a);
}

void Crane::Start() { SampleLoadPath(); }

void Crane::Update() {
  i += platform::Time::deltaTime() * speed;
  Pose(CurveAt(i));
}

void Crane::FixedUpdate() {
  if (!rigidbody2D || !girder) return;
  glm::vec3 g = girder->transform().position();
  rigidbody2D->MovePosition({g.x, g.y - kLoadDrop});
}

void Crane::LateUpdate() {
  if (!cable || !girder) return;
  platform::Transform& c = cable->transform();
  // The cable mesh is a unit length hanging down from its origin.
  float length = std::max(glm::distance(c.position(), girder->transform().position()), 0.01f);
  glm::vec3 s = c.localScale();
  // The world length is divided by the parent's y scale because that scale multiplies it again
  // when drawn; the 1e-4 floor avoids a division by zero.
  c.SetLocalScale({s.x, length / std::max(c.parent() ? c.parent()->lossyScale().y : 1.0f, 1e-4f), s.z});
}

void Crane::SampleLoadPath() {
  samples_.clear();
  if (!girder) return;
  if (rigidbody2D)
    if (auto* box = rigidbody2D->GetComponent<platform::BoxCollider2D>()) loadHalf_ = box->size * 0.5f;
  float lo = 1e9f, hi = -1e9f;
  for (int k = 0; k <= kSamples; ++k) {
    Pose(static_cast<float>(k) / kSamples);
    glm::vec3 local = transform().InverseTransformPoint(girder->transform().position());
    samples_.push_back({{local.x, local.y - kLoadDrop}});
    lo = std::min(lo, local.x);
    hi = std::max(hi, local.x);
  }
  // The sampling moved the real members, so they are put back to the pose for the current `i`.
  Pose(CurveAt(i));
  float x = transform().position().x;
  reachFrom_ = x + lo - loadHalf_.x;
  reachTo_ = x + hi + loadHalf_.x;
}

glm::vec2 Crane::LoadCentreAt(float a) const {
  if (samples_.empty()) return glm::vec2(0.0f);
  // With a at 0.51, f is 24.48: sample 24 blended 0.48 of the way to 25. Capping k at 47 keeps k +
  // 1 inside the 49 samples when a is 1.
  float f = std::clamp(a, 0.0f, 1.0f) * kSamples;
  int k = std::min(static_cast<int>(f), kSamples - 1);
  return glm::mix(samples_[static_cast<size_t>(k)].centre, samples_[static_cast<size_t>(k + 1)].centre, f - k);
}

bool Crane::Blocks(float t, float x0, float x1) const {
  if (samples_.empty() || x1 < reachFrom_ || x0 > reachTo_) return false;
  glm::vec2 c = LoadCentreAt(CurveAt(i + speed * t));
  glm::vec3 origin = transform().position();
  float cx = origin.x + c.x;
  if (x1 < cx - loadHalf_.x || x0 > cx + loadHalf_.x) return false;
  // With a half-height of 0.5, a load centred at 1.9 has its underside at 1.4 and blocks; at 2.0
  // it clears.
  return c.y - loadHalf_.y < kClearance;
}

}  // namespace game
