#include "game/ride/scenery/wind_turbine.h"

#include <cmath>

#include "game/ride/vehicle/bike.h"
#include "game/ride/traffic/crush.h"
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "zenn/extension_methods_numbers.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;
// What a blade can catch: the trailers' lids ride up to this high above the road (the
// hitch sits at the back wheel's axle).
constexpr float kTrailerTop = 0.62f;

}  // namespace

void WindTurbine::Start() {
  if (randomiseSpeed)
    turnSpeed *= Zenn::ExtensionMethods::SeededRandomRange(transform().localPosition().x, 0.5f, 1.5f);
  // How a local turn of the blades shows in the road's plane depends on how they are
  // mounted: read it off them once (their local up is blade 0).
  if (blades) {
    auto angleOf = [this](float turn) {
      blades->transform().SetLocalEulerAngles({turn, 0.0f, 0.0f});
      glm::vec3 d = blades->transform().TransformDirection({0.0f, 1.0f, 0.0f});
      return std::atan2(-d.x, d.y) * 180.0f / kPi;
    };
    offset_ = angleOf(0.0f);
    float step = angleOf(10.0f) - offset_;
    step -= 360.0f * std::round(step / 360.0f);
    sign_ = step >= 0.0f ? 1.0f : -1.0f;
    angleOf(platform::Time::time() * turnSpeed);
  }
}

float WindTurbine::RotorAngleAt(float time) const { return offset_ + sign_ * time * turnSpeed; }

void WindTurbine::FixedUpdate() {
  float t = platform::Time::time();
  if (blades) blades->transform().SetLocalEulerAngles({t * turnSpeed, 0.0f, 0.0f});
  if (rotor) rotor->MoveRotation(RotorAngleAt(t));
}

void WindTurbine::Trigger(platform::Collider2D& collider) {
  const platform::GameObject* g = collider.gameObject();
  if (!g || !g->CompareTag("Trailer")) return;  // the rider is not harmed
  Crush::Hit(collider, hazardKind());
}

float WindTurbine::reachFrom() const {
  return (rotor ? rotor->position().x : transform().position().x) - bladeLength;
}

float WindTurbine::reachTo() const {
  return (rotor ? rotor->position().x : transform().position().x) + bladeLength;
}

bool WindTurbine::Blocks(float t, float x0, float x1) const {
  if (!rotor || x1 < reachFrom() || x0 > reachTo()) return false;
  glm::vec2 hub = rotor->position();
  float road = transform().position().y;
  float angle = RotorAngleAt(platform::Time::time() + t);
  for (int k = 0; k < bladeCount; ++k) {
    float a = (angle + 360.0f * k / bladeCount) * kPi / 180.0f;
    glm::vec2 dir{-std::sin(a), std::cos(a)};  // blade 0 points up at angle 0
    for (float r = bladeLength * 0.5f; r <= bladeLength + 1e-3f; r += bladeLength * 0.125f) {
      glm::vec2 p = hub + dir * r;
      if (p.x >= x0 && p.x <= x1 && p.y < road + kTrailerTop) return true;
    }
  }
  return false;
}

}  // namespace game
