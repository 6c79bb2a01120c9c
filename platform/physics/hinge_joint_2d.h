#pragma once
// A hinge: the two anchors are pinned together and the bodies turn freely about them,
// optionally driven by a motor and held within angle limits. The joint angle is this body's
// angle relative to the connected body (degrees, counter-clockwise positive), zero when made.
#include "platform/physics/joint_2d.h"

namespace platform {

struct JointMotor2D {
  float motorSpeed = 0.0f;        // degrees per second
  float maxMotorTorque = 10000.0f;  // N·m
};

struct JointAngleLimits2D {
  float min = 0.0f;  // degrees
  float max = 359.0f;
};

class HingeJoint2D : public Joint2D {
 public:
  bool useMotor = false;
  JointMotor2D motor;
  bool useLimits = false;
  JointAngleLimits2D limits;

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* Create(b2World* world, b2Body* bodyA, b2Body* bodyB) override;
  void PushSettings() override;
};

}  // namespace platform
