/*
 * The part common to all 2D joints: enabling one registers it with PhysicsWorld, whose next sync
 * builds the Box2D joint that the reaction getters read, and disabling or destroying it releases
 * that joint.
 */
#include "platform/physics/joint_2d.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace platform {

Joint2D::~Joint2D() {
  PhysicsWorld::ReleaseJoint(this);
  PhysicsWorld::Unregister(this);
}

void Joint2D::OnEnable() { PhysicsWorld::Register(this); }

void Joint2D::OnDisable() {
  PhysicsWorld::ReleaseJoint(this);
  PhysicsWorld::Unregister(this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr; }

glm::vec2 Joint2D::reactionForce() const {
  // Box2D wants the inverse step: 0.02 s becomes 50. Without a built joint or a positive step the
  // answer is zero.
  if (!joint_ || Time::fixedDeltaTime() <= 0.0f) return glm::vec2(0.0f);
  b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime());
  return glm::vec2(f.x, f.y);
}

float Joint2D::reactionTorque() const {
  if (!joint_ || Time::fixedDeltaTime() <= 0.0f) return 0.0f;
  return joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime());
}

// SyncJoint rebuilds the joint when this differs from the copies RememberBuild took.
bool Joint2D::NeedsRebuild() const {
  return anchor != builtAnchor_ || connectedAnchor != builtConnectedAnchor_ || enableCollision != builtCollision_;
}

void Joint2D::RememberBuild() {
  builtAnchor_ = anchor;
  builtConnectedAnchor_ = connectedAnchor;
  builtCollision_ = enableCollision;
}

}  // namespace platform
