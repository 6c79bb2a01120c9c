/*
 * Runs a bird from its set-up through a chain of hops to its flight. Start finds the path and
 * begins the chain: Hop picks a turn or a step, either one starts an animation, and Next queues
 * another Hop behind a pause. ready_ and flying_ gate this: no hop starts without a path, and
 * TakeOff hands the movement over to FixedUpdate. The routines' callbacks hold a Ref and test it,
 * since the bird may be destroyed while they are pending.
 */
#include "game/ride/scenery/bird.h"

#include <algorithm>
#include <cmath>

#include "game/ride/controller/ride_view.h"
#include "platform/core/core.h"
#include "platform/physics/physics_2d.h"
#include "platform/services/bezier_path.h"
#include "zenn/sfx.h"

namespace game {
namespace {

// Copied on first use and kept, so evaluating it in each animation frame needs no lookup.
const Zenn::AnimationCurve& Hump() {
  static const Zenn::AnimationCurve c = *Zenn::Co::GetCurve(Zenn::Co::Ease::Hump);
  return c;
}
const Zenn::AnimationCurve& InOut() {
  static const Zenn::AnimationCurve c = *Zenn::Co::GetCurve(Zenn::Co::Ease::InOut);
  return c;
}

}  // namespace

platform::BezierPath* Bird::path() const { return path_.get(); }

void Bird::Start() {
  if (platform::Random::value() > chanceToAppear) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  elevationSpeed_ = platform::Random::Range(1.0f, 2.0f);
  glm::vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, platform::Random::Range(0.0f, 360.0f), e.z});
  platform::Transform* parent = transform().parent();
  if (parent) path_ = parent->gameObject()->GetComponentInChildren<platform::BezierPath>(true);
  // The path is required even when raycastGround is set: without it ready_ stays false, and the
  // bird neither hops nor reacts to the rider.
  if (!path_) {
    platform::Debug::LogError("Error - bird \"" + gameObject()->name +
                              "\": no path found; a bird must sit at the top level of its section template");
    return;
  }
  ready_ = true;
  glm::vec3 p = transform().position();
  PlaceShadow(p);
  if (move) {
    roamArea.center = p;
    // Tall enough that hops and slopes do not count as leaving the area; in practice x and z
    // decide.
    roamArea.extents.y = 100.0f;
    Hop(platform::Random::value() > 0.5f);
  }
}

// Falls back to the height passed in when the ray misses or the path is gone, so callers get a
// usable value either way.
float Bird::GroundAt(const glm::vec3& at) const {
  if (raycastGround) {
    auto hit = platform::Physics2D::Raycast({at.x, at.y + 1.0f}, {0.0f, -1.0f});
    if (hit) return hit.point.y;
    platform::Debug::LogError("error raycasting ground");
    return at.y;
  }
  platform::BezierPath* p = path_.get();
  if (!p) return at.y;
  // The closest point in the road's plane: the bird's depth does not count.
  float z = p->transform().position().z;
  return p->path().GetClosestPointOnPath({at.x, at.y, z}).y;
}

// Changes the height alone; x and z stay as they are, and the 0.01 keeps the shadow just clear of
// the surface.
void Bird::PlaceShadow(const glm::vec3& at) {
  if (!shadow) return;
  glm::vec3 s = shadow->transform().position();
  shadow->transform().SetPosition({s.x, GroundAt(at) + 0.01f, s.z});
}

glm::vec3 Bird::StepTarget(const glm::vec3& start, float distance) const {
  return start - transform().right() * distance;
}

void Bird::Hop(bool spin) {
  // The flying_ test also stops a hop that was queued before take-off and comes due after it.
  if (!ready_ || flying_) return;
  float height = platform::Random::Range(0.1f, 0.2f);
  if (spin || spinNextTime_) {
    SpinHop(height);
    return;
  }
  float distance = platform::Random::Range(0.1f, 0.5f);
  // Tested where the bird will land: a step that would leave the area turns instead.
  if (!roamArea.Contains(StepTarget(transform().position(), distance))) {
    SpinHop(height);
    return;
  }
  StepHop(height, distance);
}

void Bird::SpinHop(float height) {
  spinNextTime_ = false;
  float turn = platform::Random::Range(-180.0f, 180.0f);
  // Widens small turns to 30 degrees and keeps their sign: 10 becomes 30, -5 becomes -30.
  if (std::fabs(turn) < 30.0f) turn = turn < 0.0f ? -30.0f : 30.0f;
  // Bigger turns take longer: 30 degrees at height 0.1 clamps to 0 and lasts 0.1 s, 180 degrees at
  // height 0.2 gives (0.5 + 0.2 - 0.2) / 0.5 = 1 and lasts 0.3 s.
  float duration = 0.1f + 0.2f * std::clamp((std::fabs(turn) / 360.0f + height - 0.2f) / 0.5f, 0.0f, 1.0f);
  glm::vec3 start = transform().position();
  glm::vec3 e = transform().localEulerAngles();
  platform::Ref<Bird> self(this);
  currentAnimation = Zenn::Co::Animate(duration, [self, start, e, turn, height](float f) {
    Bird* b = self.get();
    if (!b) return;
    // Sampled at the start point, so the height of the hop does not feed back into the ground
    // query.
    float ground = b->GroundAt(start);
    b->transform().SetPosition({start.x, ground + Hump().Evaluate(f) * height, start.z});
    b->transform().SetLocalEulerAngles({e.x, e.y + InOut().Evaluate(f) * turn, e.z});
    b->PlaceShadow(b->transform().position());
  });
  Next();
}

void Bird::StepHop(float height, float distance) {
  float duration = 0.15f + 0.15f * std::clamp((distance + height - 0.2f) / 0.5f, 0.0f, 1.0f);
  glm::vec3 start = transform().position();
  // Must match the direction in StepTarget, or the roam test in Hop would check a different
  // landing point.
  glm::vec3 away = -transform().right();
  platform::Ref<Bird> self(this);
  currentAnimation = Zenn::Co::Animate(duration, [self, start, away, distance, height](float f) {
    Bird* b = self.get();
    if (!b) return;
    glm::vec3 p = start + away * (InOut().Evaluate(f) * distance);
    p.y = b->GroundAt(p) + Hump().Evaluate(f) * height;
    b->transform().SetPosition(p);
    b->PlaceShadow(p);
  });
  Next();
}

// Call it only once currentAnimation holds the new hop, as the pause is chained onto that routine.
void Bird::Next() {
  platform::Ref<Bird> self(this);
  currentAnimation->Wait(platform::Random::Range(0.5f, 2.0f))->Then([self] {
    if (self) self->Hop(platform::Random::value() > 0.5f);
  });
}

void Bird::TakeOff() {
  if (flying_) return;
  if (flutterSound) {
    Zenn::SFX::Clip c;
    c.clip = flutterSound;
    c.pitch = platform::Random::Range(0.9f, 1.1f);
    c.volume = platform::Random::Range(0.5f, 0.8f);
    Zenn::SFX::PlayClip(c);
  }
  flying_ = true;
  if (leftWing) leftWing->SetActive(true);
  if (rightWing) rightWing->SetActive(true);
  // A hop left running would keep setting the position against FixedUpdate.
  if (currentAnimation) currentAnimation->Stop();
  flyTime = platform::Time::time();
  if (shadow) shadow->SetActive(false);
}

void Bird::Update() {
  if (flying_ || !ready_) return;
  RideView& ride = RideView::current();
  if (ride.exists() && std::fabs(ride.riderPosition().x - transform().position().x) < kTakeOffDistance) TakeOff();
}

void Bird::LateUpdate() {
  if (!move || flying_ || !ready_) return;
  glm::vec3 p = transform().position();
  if (roamArea.Contains(p)) return;
  transform().SetPosition(glm::clamp(p, roamArea.min(), roamArea.max()));
  // Makes the next hop a turn, so a bird pulled back to the edge does not step straight on.
  spinNextTime_ = true;
}

void Bird::FixedUpdate() {
  if (!flying_) return;
  float t = platform::Time::time();
  float flown = t - flyTime;
  if (flown > kFlightTime) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  glm::vec3 v = transform().up() * elevationSpeed_ - transform().right();
  // The speed factor starts at 2 and grows by 5 a second until it is capped at 10, after 1.6 s.
  transform().SetPosition(transform().position() + v * (platform::Time::fixedDeltaTime() * std::min(2.0f + 5.0f * flown, 10.0f)));
  // Swings between 0 and 1, so each wing beats between 0 and 90 degrees; the opposite axes mirror
  // the two.
  float s = (std::sin(30.0f * t) + 1.0f) * 0.5f;
  if (leftWing) leftWing->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f * s), glm::vec3(0, 0, 1)));
  if (rightWing) rightWing->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f * s), glm::vec3(0, 0, -1)));
}

void Bird::OnDestroy() {
  if (currentAnimation) currentAnimation->Stop();
}

}  // namespace game
