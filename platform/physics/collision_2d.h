#pragma once
// What a contact handler is told. Pointers are valid for the duration of the call only;
// keep a Ref if you need the object later.
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  glm::vec2 point{0.0f};   // world space
  glm::vec2 normal{0.0f};  // points from the other collider towards the receiver's collider
  float separation = 0.0f; // negative when overlapping
  float normalImpulse = 0.0f;
  float tangentImpulse = 0.0f;
};

struct Collision2D {
  Collider2D* collider = nullptr;        // the other collider (the one that was hit)
  Collider2D* otherCollider = nullptr;   // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;      // body of `collider`, or nullptr when it is static
  Rigidbody2D* otherRigidbody = nullptr; // body of `otherCollider`
  GameObject* gameObject = nullptr;      // object of `collider`
  Transform* transform = nullptr;        // its transform
  std::vector<ContactPoint2D> contacts;  // empty on exit
  // Velocity of the other collider's body relative to the receiver's, at the contact
  // (at the moment the contact began, for enter).
  glm::vec2 relativeVelocity{0.0f};

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace platform
