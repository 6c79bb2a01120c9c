/*
 * Builds a Box2D revolute joint from the component's fields and later pushes changed motor and
 * limit settings into it. The fields and the two readings are in degrees while Box2D works in
 * radians, so values are multiplied by kDeg going in and divided by it coming out.
 */
#include "platform/physics/hinge_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace platform {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

b2Joint* HingeJoint2D::Create(b2World* world, b2Body* a, b2Body* b) {
  // The anchor is local to b. Converting the same world point into a's space makes both anchors
  // coincide at creation, and the result overwrites connectedAnchor.
  b2Vec2 worldAnchor = b->GetWorldPoint(b2Vec2(anchor.x, anchor.y));
  if (autoConfigureConnectedAnchor) {
    b2Vec2 local = a->GetLocalPoint(worldAnchor);
    connectedAnchor = glm::vec2(local.x, local.y);
  }
  b2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = b2Vec2(connectedAnchor.x, connectedAnchor.y);
  def.localAnchorB = b2Vec2(anchor.x, anchor.y);
  // Makes the pose at creation angle zero, from which the limits and jointAngle are measured.
  def.referenceAngle = b->GetAngle() - a->GetAngle();
  def.collideConnected = enableCollision;
  def.enableMotor = useMotor;
  def.motorSpeed = motor.motorSpeed * kDeg;
  def.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
  def.enableLimit = useLimits;
  // Box2D requires lower <= upper, so limits entered as 30 and -10 become -10 to 30.
  def.lowerAngle = std::min(limits.min, limits.max) * kDeg;
  def.upperAngle = std::max(limits.min, limits.max) * kDeg;
  return world->CreateJoint(&def);
}

void HingeJoint2D::PushSettings() {
  // joint_ is used unchecked, so Create must have run first.
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  // Each setting is written only when it differs, so an unchanged joint gives Box2D no reason to
  // wake sleeping bodies.
  if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
  if (j->GetMotorSpeed() != motor.motorSpeed * kDeg) j->SetMotorSpeed(motor.motorSpeed * kDeg);
  float torque = std::max(0.0f, motor.maxMotorTorque);
  if (j->GetMaxMotorTorque() != torque) j->SetMaxMotorTorque(torque);
  if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits);
  float lo = std::min(limits.min, limits.max) * kDeg, hi = std::max(limits.min, limits.max) * kDeg;
  if (j->GetLowerLimit() != lo || j->GetUpperLimit() != hi) j->SetLimits(lo, hi);
}

float HingeJoint2D::jointAngle() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() / kDeg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() / kDeg : 0.0f;
}

}  // namespace platform
