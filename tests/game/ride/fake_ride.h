#pragma once
// A stand-in for the bike and the road, so the ride's rules can be checked frame by frame
// without a physics vehicle.
#include "game/ride/controller/ride_view.h"

namespace ride_test {

struct FakeRide : game::RideView {
  bool present = true;
  glm::vec3 rider{0.0f};
  glm::vec2 velocity{0.0f};
  bool isDead = false;
  std::optional<glm::vec3> ragdoll;
  int alive = 0;
  float levelLength = 100.0f;
  int holdBacks = 0;
  float lastHold = -1.0f;

  bool exists() const override { return present; }
  glm::vec3 riderPosition() const override { return rider; }
  glm::vec3 bikeModelPosition() const override { return rider + glm::vec3(0.0f, -0.5f, 0.0f); }
  glm::vec2 frameVelocity() const override { return velocity; }
  bool dead() const override { return isDead; }
  std::optional<glm::vec3> ragdollAnchor() const override { return ragdoll; }
  int alivePizzas() const override { return alive; }
  float totalLevelLength() const override { return levelLength; }
  void HoldBack(float speed) override {
    ++holdBacks;
    lastHold = speed;
  }
};

}  // namespace ride_test
