#pragma once
// What the ride's own pieces (controller, camera, customer, autopilot, run summary) read of
// the vehicle and the road, and the one thing they write to the vehicle. By default it reads
// the scene's bike and level builder; a test can set a stand-in and check camera and display
// rules without a physics vehicle.
#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace game {

class RideView {
 public:
  virtual ~RideView() = default;
  // A bike is in the scene (it may still be inactive while the road loads).
  virtual bool exists() const = 0;
  // Position of the rider's body (`player` of the bike).
  virtual glm::vec3 riderPosition() const = 0;
  // Position of the bike's frame model (what the camera frames while riding).
  virtual glm::vec3 bikeModelPosition() const = 0;
  // Velocity of the frame body, units per second.
  virtual glm::vec2 frameVelocity() const = 0;
  virtual bool dead() const = 0;
  // After the crash: the ragdoll part the camera follows, if there is one.
  virtual std::optional<glm::vec3> ragdollAnchor() const = 0;
  // Pizzas not lost and still active, over all trailers.
  virtual int alivePizzas() const = 0;
  // Length of the whole level in world units (the level builder's totalLevelLength).
  virtual float totalLevelLength() const = 0;
  // Arrival: hold the wheels at this spin (degrees per second; 0 stands still).
  virtual void HoldBack(float maxPedalSpeed) = 0;

  // The view the ride reads; the bike's own unless a stand-in has been set.
  static RideView& current();
  // nullptr goes back to the bike's view.
  static void Set(std::shared_ptr<RideView> view);
};

}  // namespace game
