#pragma once
// A wind turbine whose blades sweep low over the road, just behind the rider. Each physics
// step the blades' local rotation is (time x turnSpeed, 0, 0) degrees, and the rotor's
// kinematic 2D body, which carries the blades' trigger colliders, turns with them. A
// trailer they catch is crushed (CrushTrailer); the rider passes unharmed. With
// randomiseSpeed the speed is scaled by a factor in [0.5, 1.5] seeded by the turbine's local
// x, so a turbine always turns the same.
#include "game/ride/traffic/hazard.h"
#include "game/ride/traffic/trigger_sender.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

class WindTurbine : public platform::Component, public TriggerReceiver, public Hazard {
 public:
  bool randomiseSpeed = false;
  platform::Ref<platform::GameObject> blades;
  float turnSpeed = 100.0f;  // degrees per second
  // The rotor's body (at the hub); its child colliders are the blades, blade 0 pointing up
  // at rotation 0.
  platform::Ref<platform::Rigidbody2D> rotor;
  int bladeCount = 3;
  float bladeLength = 2.6f;

  // The blades' turn in the road's plane (degrees, counter-clockwise seen from the front)
  // at a given game time.
  float RotorAngleAt(float time) const;

  void Start() override;
  void FixedUpdate() override;
  void OnEnable() override { RegisterHazard(); }
  void OnDisable() override { UnregisterHazard(); }
  void Trigger(platform::Collider2D& collider) override;

  const char* hazardKind() const override { return "wind turbine"; }
  float reachFrom() const override;
  float reachTo() const override;
  bool Blocks(float secondsFromNow, float x0, float x1) const override;
  bool harmsRider() const override { return false; }

 private:
  // How the blades' local turn shows in the road's plane: angle = offset + sign x turn.
  float sign_ = 1.0f, offset_ = 0.0f;
};

}  // namespace game
