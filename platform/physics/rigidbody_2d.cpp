/*
 * Fronts a Box2D body that may or may not exist at the moment. Settings such as drag or gravity
 * scale are stored and also forwarded when body_ is set; state getters prefer the live body and
 * otherwise fall back to pending values or the Transform. Velocities and forces given without a
 * body wait in the pending fields. Registration, body release and mass all go through
 * PhysicsWorld. Angles are degrees at the public methods and radians in the fields and in Box2D.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

// Radians per degree: multiply on the way in, divide on the way out.
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
b2Vec2 B2(const glm::vec2& v) { return b2Vec2(v.x, v.y); }
glm::vec2 G(const b2Vec2& v) { return glm::vec2(v.x, v.y); }

b2BodyType TypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Follows where the local x axis points in the x-y plane. The result is wrapped, so an object
// turned by 270 degrees reads as -90, unlike a body's own angle.
float ZAngle(const glm::quat& q) {
  glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // A body that was disabled before destruction goes through both calls a second time, so they
  // must accept one already released.
  PhysicsWorld::ReleaseBody(this);
  PhysicsWorld::Unregister(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Register(this); }

void Rigidbody2D::OnDisable() {
  PhysicsWorld::ReleaseBody(this);
  PhysicsWorld::Unregister(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (body_) {
    body_->SetType(TypeOf(type));
    PhysicsWorld::NoteStaticChange();
    // Box2D recomputes the mass from fixture densities when the type changes, so the chosen mass
    // has to be applied again afterwards.
    massDirty_ = true;
    PhysicsWorld::ApplyMass(this);
    body_->SetAwake(true);
  }
}

float Rigidbody2D::mass() const {
  // Box2D reports zero mass for bodies that are not dynamic, so those return the stored value even
  // with auto mass on.
  if (useAutoMass_ && body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float m) {
  // Zero and negative masses become 0.0001.
  mass_ = std::max(m, 1e-4f);
  if (body_) PhysicsWorld::ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (body_) PhysicsWorld::ApplyMass(this);
}

float Rigidbody2D::inertia() const {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return 0.0f;
  b2MassData md;
  body_->GetMassData(&md);
  // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
  // centre of mass. With I = 20, mass 2 and a centre 3 away, the result is 20 - 2 * 9 = 2.
  return md.I - md.mass * b2Dot(md.center, md.center);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}
void Rigidbody2D::SetLinearDrag(float d) {
  // Negative damping would speed the body up, so it is held at zero.
  linearDrag_ = std::max(0.0f, d);
  if (body_) body_->SetLinearDamping(linearDrag_);
}
void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  if (body_) body_->SetAngularDamping(angularDrag_);
}
void Rigidbody2D::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (body_) {
    body_->SetFixedRotation(f);
    // SetFixedRotation also makes Box2D recompute the mass from the fixtures.
    PhysicsWorld::ApplyMass(this);
  }
}
void Rigidbody2D::SetSimulated(bool s) {
  simulated_ = s;
  if (body_) {
    body_->SetEnabled(s);
    PhysicsWorld::NoteStaticChange();
  }
}
void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
  detection_ = m;
  // A bullet is also swept against other dynamic bodies; sweeping against static ones does not
  // depend on this flag.
  if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

glm::vec2 Rigidbody2D::position() const {
  if (body_) return G(body_->GetPosition());
  return glm::vec2(gameObject() ? transform().position() : glm::vec3(0.0f));
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() / kDeg;
  return gameObject() ? ZAngle(transform().rotation()) / kDeg : 0.0f;
}

void Rigidbody2D::SetPosition(const glm::vec2& p) {
  // Move the Transform too, so the jump is not mistaken for game code placing the object.
  Transform& t = transform();
  glm::vec3 w = t.position();
  // Only x and y come from physics, so the object's z is kept.
  t.SetPosition(glm::vec3(p, w.z));
  if (body_) {
    body_->SetTransform(B2(p), body_->GetAngle());
    PhysicsWorld::NoteMoved(body_);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    // Both poses get the new place, otherwise interpolation would draw the body sliding over from
    // the old one.
    prevPos_ = currPos_ = p;
    PhysicsWorld::NoteBodyPose(this);
  }
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  float a = degrees * kDeg;
  // The whole rotation is replaced by a turn about z, so a tilt about x or y is lost.
  t.SetRotation(glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)));
  if (body_) {
    body_->SetTransform(body_->GetPosition(), a);
    PhysicsWorld::NoteMoved(body_);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    prevAngle_ = currAngle_ = a;
    PhysicsWorld::NoteBodyPose(this);
  }
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? G(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
  if (body_)
    body_->SetLinearVelocity(B2(v));
  else
    pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) / kDeg;
}

void Rigidbody2D::SetAngularVelocity(float dps) {
  if (body_)
    body_->SetAngularVelocity(dps * kDeg);
  else
    pendingAngularVelocity_ = dps * kDeg;
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? G(body_->GetWorldCenter()) : position(); }

// Stores the target without touching the body; a later call overwrites one still waiting.
void Rigidbody2D::MovePosition(const glm::vec2& target) { movePosition_ = target; }

void Rigidbody2D::MoveRotation(float degrees) {
  // An absolute, unwrapped angle: the body turns by the plain difference, so an angle that
  // keeps growing keeps the body turning the same way.
  moveAngle_ = degrees * kDeg;
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
  if (!body_) {
    // An empty point marks a force through the centre of mass, as opposed to one at a world
    // position.
    pendingForces_.push_back({force, std::nullopt, 0.0f, mode});
    return;
  }
  // An impulse changes velocity at once, while a force builds up until the step. For mass 2, an
  // impulse of 6 adds 3 m/s; a force of 6 over a 0.02 s step adds 0.06. Passing true wakes the
  // body, since Box2D ignores both on a sleeping one.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(B2(force), true);
  else
    body_->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& p, ForceMode2D mode) {
  if (!body_) {
    pendingForces_.push_back({force, p, 0.0f, mode});
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(B2(force), B2(p), true);
  else
    body_->ApplyForce(B2(force), B2(p), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) {
    pendingForces_.push_back({glm::vec2(0.0f), std::nullopt, torque, mode});
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

glm::vec2 Rigidbody2D::GetPointVelocity(const glm::vec2& p) const {
  // With a body, its spin adds to the velocity away from the centre of mass.
  return body_ ? G(body_->GetLinearVelocityFromWorldPoint(B2(p))) : velocity();
}

glm::vec2 Rigidbody2D::GetRelativePoint(const glm::vec2& local) const {
  if (body_) return G(body_->GetWorldPoint(B2(local)));
  // Same mapping without a body: turn, then shift. At position (5, 5) and 90 degrees, local (1, 0)
  // becomes (5, 6). The object's scale plays no part.
  float a = rotation() * kDeg;
  glm::vec2 r(std::cos(a) * local.x - std::sin(a) * local.y, std::sin(a) * local.x + std::cos(a) * local.y);
  return position() + r;
}

glm::vec2 Rigidbody2D::GetPoint(const glm::vec2& world) const {
  if (body_) return G(body_->GetLocalPoint(B2(world)));
  // The inverse shifts first and then turns back, so (5, 6) returns to (1, 0).
  float a = -rotation() * kDeg;
  glm::vec2 d = world - position();
  return glm::vec2(std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

}  // namespace platform
