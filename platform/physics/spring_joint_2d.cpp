/*
 * Builds a Box2D distance joint from the two anchors and feeds later setting changes into it.
 * Create may overwrite connectedAnchor and distance with measured values. RememberBuild records
 * the settings that PushSettings and NeedsRebuild compare with to tell an in-place update from a
 * new joint.
 */
#include "platform/physics/spring_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace platform {

b2Joint* SpringJoint2D::Create(b2World* world, b2Body* a, b2Body* b) {
  b2Vec2 worldB = b->GetWorldPoint(b2Vec2(anchor.x, anchor.y));
  // The anchor on b is expressed in a's space, so both anchors start at the same world point.
  if (autoConfigureConnectedAnchor) {
    b2Vec2 local = a->GetLocalPoint(worldB);
    connectedAnchor = glm::vec2(local.x, local.y);
  }
  b2Vec2 worldA = a->GetWorldPoint(b2Vec2(connectedAnchor.x, connectedAnchor.y));
  if (autoConfigureDistance) distance = (worldB - worldA).Length();
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = b2Vec2(connectedAnchor.x, connectedAnchor.y);
  def.localAnchorB = b2Vec2(anchor.x, anchor.y);
  // Box2D needs a length above zero, so coinciding anchors get the smallest one it works with.
  def.length = std::max(distance, b2_linearSlop);
  def.collideConnected = enableCollision;
  if (frequency > 0.0f) {
    // A spring both ways: no hard stop short of the anchors meeting.
    def.minLength = 0.0f;
    def.maxLength = b2_maxFloat;
    // Stiffness is worked out from both bodies' masses, so one frequency swings alike for light
    // and heavy bodies.
    b2LinearStiffness(def.stiffness, def.damping, frequency, std::max(0.0f, dampingRatio), a, b);
  } else {
    def.minLength = def.maxLength = def.length;
  }
  return world->CreateJoint(&def);
}

void SpringJoint2D::PushSettings() {
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  // Comparing with the same floor keeps a distance of 0 from looking changed on each call.
  if (!autoConfigureDistance && std::max(distance, b2_linearSlop) != j->GetLength()) {
    j->SetLength(distance);
    if (frequency <= 0.0f) {
      j->SetMinLength(j->GetLength());
      j->SetMaxLength(j->GetLength());
    }
    // A sleeping body would not react to the new length.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
  }
  if (frequency != builtFrequency_ || dampingRatio != builtDamping_) {
    float k = 0.0f, d = 0.0f;
    if (frequency > 0.0f) b2LinearStiffness(k, d, frequency, std::max(0.0f, dampingRatio), j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(d);
    builtFrequency_ = frequency;
    builtDamping_ = dampingRatio;
  }
}

bool SpringJoint2D::NeedsRebuild() const {
  // Switching between a spring and a rigid rod changes the joint's limits: rebuild.
  bool wasRigid = builtFrequency_ <= 0.0f, isRigid = frequency <= 0.0f;
  // A new distance or another positive frequency needs no rebuild, because PushSettings applies it
  // to the existing joint.
  return Joint2D::NeedsRebuild() || autoConfigureDistance != builtAuto_ || wasRigid != isRigid;
}

void SpringJoint2D::RememberBuild() {
  Joint2D::RememberBuild();
  builtAuto_ = autoConfigureDistance;
  builtDistance_ = distance;
  builtFrequency_ = frequency;
  builtDamping_ = dampingRatio;
}

// Measures the anchors as they are now, not the length the spring aims for; 0 without a joint.
float SpringJoint2D::currentLength() const {
  if (!joint_) return 0.0f;
  return (joint_->GetAnchorB() - joint_->GetAnchorA()).Length();
}

}  // namespace platform
