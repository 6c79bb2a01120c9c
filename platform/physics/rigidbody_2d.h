#pragma once
// A 2D rigid body on the object it sits on. The body lives in the physics world (x-y plane)
// and is stepped in the fixed step; colliders on this object and on its children that have
// no body of their own belong to it.
//
// What the rules see: position(), rotation(), velocity() are the values of the last physics
// step. What is drawn: after the steps of a frame the object's Transform is set to the pose
// interpolated between the last two steps (unless interpolation is None), and during fixed
// steps the Transform holds the stepped pose. Setting the Transform from game code moves the
// body there at the next step (a teleport, without interpolation).
//
// Angles are degrees and angular velocities degrees per second, counter-clockwise positive.
// Settings may be made before the body first exists (it is created at the next step, or at
// the next query); they are kept and applied then.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/core/component.h"

class b2Body;

namespace platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  // true: kinematic; false: dynamic (the switch the ride uses at run time).
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  // Mass in kg. With useAutoMass the mass follows from the colliders' densities and areas;
  // otherwise it is this value, spread over the colliders' shapes.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  float inertia() const;  // kg·m², about the centre of mass

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool f);
  // A body that is not simulated takes no part in physics (no contacts, no casts).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool s);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D i) { interpolation_ = i; }
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D m);

  // Stepped state.
  glm::vec2 position() const;
  float rotation() const;  // degrees, not wrapped
  void SetPosition(const glm::vec2& p);   // teleport
  void SetRotation(float degrees);        // teleport
  glm::vec2 velocity() const;
  void SetVelocity(const glm::vec2& v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  glm::vec2 worldCenterOfMass() const;

  // Kinematic moves: the body travels to the target during the next step (pushing what is in
  // the way), rather than jumping there.
  void MovePosition(const glm::vec2& target);
  void MoveRotation(float degrees);

  void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N·m (impulse: N·m·s)

  glm::vec2 GetPointVelocity(const glm::vec2& worldPoint) const;
  glm::vec2 GetRelativePoint(const glm::vec2& localPoint) const;  // body space → world
  glm::vec2 GetPoint(const glm::vec2& worldPoint) const;          // world → body space

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct PendingForce {
    glm::vec2 force;
    std::optional<glm::vec2> point;
    float torque;
    ForceMode2D mode;
  };

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  bool useAutoMass_ = false;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::Interpolate;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;

  // Values set before the body exists.
  glm::vec2 pendingVelocity_{0.0f};
  float pendingAngularVelocity_ = 0.0f;  // radians per second
  std::vector<PendingForce> pendingForces_;

  std::optional<glm::vec2> movePosition_;
  std::optional<float> moveAngle_;  // radians
  bool moveActive_ = false;
  glm::vec2 moveSavedVelocity_{0.0f};
  float moveSavedAngular_ = 0.0f;

  b2Body* body_ = nullptr;
  bool registered_ = false;
  bool massDirty_ = true;
  // Poses of the last two steps, for drawing (radians).
  glm::vec2 prevPos_{0.0f}, currPos_{0.0f};
  float prevAngle_ = 0.0f, currAngle_ = 0.0f;
  // The Transform as this body last left it (read back, world), to notice teleports.
  bool seenValid_ = false;
  glm::vec3 seenPosition_{0.0f};
  glm::quat seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 scale_{1.0f};  // lossy scale of the object when its colliders were placed
  int depth_ = 0;
};

}  // namespace platform
