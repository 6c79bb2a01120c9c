#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to a fixed point in the world when connectedBody is empty.
// Removing the joint (GameObject::Destroy(joint), SetEnabled(false) or deactivating its
// object) releases the bodies at the next physics step. A joint whose connected body is
// destroyed is broken for good (it does not fall back to the world).
//
// Anchors are in each body's own frame (unscaled). With autoConfigureConnectedAnchor the
// connected anchor is computed when the joint is made, so that both anchors start at the
// same world point.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

class b2Body;
class b2Joint;
class b2World;

namespace platform {

class Rigidbody2D;

class Joint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  glm::vec2 anchor{0.0f};
  glm::vec2 connectedAnchor{0.0f};  // in the connected body's frame, or world with no body
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;  // whether the two bodies still collide with each other

  ~Joint2D() override;

  Rigidbody2D* attachedRigidbody() const;
  bool inWorld() const { return joint_ != nullptr; }
  // Force and torque the joint applies to hold the bodies, over the last step.
  glm::vec2 reactionForce() const;
  float reactionTorque() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class PhysicsWorld;
  // Builds the Box2D joint between a and b (b is this joint's body); returns nullptr on failure.
  virtual b2Joint* Create(b2World* world, b2Body* bodyA, b2Body* bodyB) = 0;
  // Pushes run-time settings (motor, limits, spring) to the existing joint.
  virtual void PushSettings() {}
  // Whether settings that need the joint rebuilt (anchors, distance...) changed.
  virtual bool NeedsRebuild() const;
  virtual void RememberBuild();

  b2Joint* joint_ = nullptr;
  Rigidbody2D* builtOwn_ = nullptr;
  Rigidbody2D* builtConnected_ = nullptr;
  bool builtWithBody_ = false;
  bool broken_ = false;  // connected body went away
  glm::vec2 builtAnchor_{0.0f}, builtConnectedAnchor_{0.0f};
  bool builtCollision_ = false;
  bool registered_ = false;
};

}  // namespace platform
