#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or a
// parent; without one it is static and follows its Transform. Shapes are given in the
// object's local space (offset included) and scaled by the Transform.
//
// The public fields are read at every physics step: change them freely and the world picks
// the change up before the next step (or the next cast). Enabling/disabling the component or
// its object adds/removes the collider, and its partners get their exit calls.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/physics_material_2d.h"

class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  glm::vec2 offset{0.0f};
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.0f;
  float density = 1.0f;  // used for the body's mass only when it uses auto mass
  // When set, overrides friction and bounciness.
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

  ~Collider2D() override;

  // The body this collider moves with (nullptr for a static collider).
  Rigidbody2D* attachedRigidbody() const;
  // True when the collider is in the world now (the first step after it was enabled).
  bool inWorld() const { return !fixtures_.empty(); }
  bool OverlapPoint(const glm::vec2& worldPoint) const;
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(int layerMask = -1) const;

  float effectiveFriction() const { return sharedMaterial ? sharedMaterial->friction : friction; }
  float effectiveBounciness() const { return sharedMaterial ? sharedMaterial->bounciness : bounciness; }

  void OnEnable() override;
  void OnDisable() override;

  // Shapes in local object space, for the world to build from.
  struct Shapes {
    struct Circle {
      glm::vec2 center;
      float radius;
    };
    std::vector<Circle> circles;
    std::vector<std::vector<glm::vec2>> polygons;  // simple outlines, any winding, may be concave
    std::vector<std::vector<glm::vec2>> chains;    // open polylines
    bool chainsOneSided = false;
  };

 protected:
  virtual void GetShapes(Shapes& out) const = 0;
  // Whether the shape fields differ from when the fixtures were last built.
  virtual bool ShapeChanged() const = 0;
  virtual void RememberShape() = 0;

 private:
  friend class PhysicsWorld;
  struct Built {
    glm::vec2 offset{0.0f};
    bool isTrigger = false;
    float friction = 0, bounciness = 0, density = 0;
    bool operator==(const Built&) const = default;
  };
  Built Snapshot() const {
    return {offset, isTrigger, effectiveFriction(), effectiveBounciness(), density};
  }

  std::vector<b2Fixture*> fixtures_;
  b2Body* fixtureBody_ = nullptr;  // the body the fixtures are on
  b2Body* staticBody_ = nullptr;   // own body when no Rigidbody2D holds this collider
  Rigidbody2D* builtFor_ = nullptr;
  Built built_;
  glm::mat4 builtPlacement_{0.0f};  // object space → body space when built
  int builtLayer_ = -1;
  int builtLayerRevision_ = -1;
  glm::vec3 staticSeenPosition_{0.0f};
  glm::quat staticSeenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool registered_ = false;
};

}  // namespace platform
