/*
 * Keeps one Box2D world in line with the scene and carries the results back to it. Components
 * register here, and Sync then builds, rebuilds or releases their bodies, fixtures and joints. A
 * step runs Sync, requested moves, effectors, Box2D itself and finally Deliver, which calls the
 * contact hooks. All of this shares the one State behind S(): contact callbacks only count pairs
 * and queue events there, because Box2D's world is locked while it steps. Transforms are written
 * separately from stepping, and the last seen pose of each body tells a move by game code from a
 * pose written here.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/cast_index.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/point_effector_2d.h"
#include "platform/physics/polygon_decomposition.h"
#include "platform/physics/rigidbody_2d.h"

namespace platform {

bool PhysicsWorld::autoSimulation = true;
bool PhysicsWorld::queriesHitTriggers = false;
int PhysicsWorld::velocityIterations = 8;
int PhysicsWorld::positionIterations = 3;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// A pair of colliders in contact, ordered so that (a, b) and (b, a) are one pair.
struct PairKey {
  const Collider2D* a;
  const Collider2D* b;
  bool operator==(const PairKey&) const = default;
};
struct PairHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
  }
};
// Without the ordering, a pair reported as (x, y) at its begin and as (y, x) at its end would have
// two entries in State::pairs, and its count would never return to zero.
PairKey MakeKey(const Collider2D* x, const Collider2D* y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

struct PairState {
  int count = 0;  // touching Box2D contacts between the two (a chain has one per segment)
  bool trigger = false;
};

// One delivery: a begin, an end or a continuing contact between key.a and key.b.
struct ContactEvent {
  enum Kind { Enter, Stay, Exit } kind;
  bool trigger = false;
  PairKey key{};
  Ref<Collider2D> a, b;
  std::vector<ContactPoint2D> points;  // normals point from a to b
  glm::vec2 relativeVelocity{0.0f};    // velocity of b relative to a
};

class Listener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
};

// Box2D asks this when two fixtures come near each other and again after a Refilter. It reads the
// layer from the object itself, so a layer change needs no new fixture, only a Refilter.
class Filter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = PhysicsWorld::ColliderOf(fa);
    Collider2D* b = PhysicsWorld::ColliderOf(fb);
    if (!a || !b) return true;
    return PhysicsLayers::Collides(a->gameObject()->layer, b->gameObject()->layer);
  }
};

// Called by Box2D for joints and fixtures that go down with their body. Destroying a joint or
// fixture directly does not come through here, so ReleaseJoint and ReleaseFixtures clear their own
// pointers.
class Goodbye : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
};

struct State {
  b2World* world = nullptr;
  b2Body* ground = nullptr;  // anchor for joints that hold on to the world
  Listener listener;
  Filter filter;
  Goodbye goodbye;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<Joint2D*> joints;
  std::vector<PointEffector2D*> effectors;
  std::unordered_map<PairKey, PairState, PairHash> pairs;
  std::vector<ContactEvent> events;
  glm::vec2 gravity{0.0f, -9.81f};
  // Set when the world may lag behind the scene; SyncIfDirty looks at it before a query, while a
  // step syncs regardless.
  bool dirty = true;
  bool installed = false;
  int layerRevision = -1;
  int steps = 0;
  // The bodies by depth, parents first, for writing poses; remade when bodies come or go or
  // anything changes parent.
  std::vector<Rigidbody2D*> poseOrder;
  uint64_t poseOrderBodies = 0, poseOrderHierarchy = 0;
  // Raised when a body is registered or unregistered. Starting at 1 while poseOrderBodies starts
  // at 0 makes the first PoseOrder call build the list.
  uint64_t bodiesRevision = 1;
  CastIndex casts;
  // The last step's poses are not written to the transforms yet (see FlushPoses).
  bool posesPending = false;
};

// Never freed: components can outlive static destruction at process exit.
State& S() {
  static State* s = new State;
  return *s;
}

template <typename T>
void AddUnique(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <typename T>
void Remove(std::vector<T*>& v, T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

b2Vec2 B2(const glm::vec2& v) { return b2Vec2(v.x, v.y); }
glm::vec2 G(const b2Vec2& v) { return glm::vec2(v.x, v.y); }

// z angle (radians) of a rotation: the direction its x axis points to in the x-y plane.
float ZAngle(const glm::quat& q) {
  glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}
// The angle equal to `a` modulo a full turn that is nearest to `near`.
float Nearest(float a, float near) { return a + kTwoPi * std::round((near - a) / kTwoPi); }

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Local matrices from `from` up to (not including) `ancestor`.
glm::mat4 Chain(const Transform& from, const Transform& ancestor) {
  glm::mat4 m(1.0f);
  // Each parent's matrix is multiplied on the left, so the result takes a point from the frame of
  // `from` into that of `ancestor`, without the ancestor's own position, rotation or scale.
  for (const Transform* t = &from; t && t != &ancestor; t = t->parent()) m = t->localMatrix() * m;
  return m;
}

void EnsureWorld() {
  auto& s = S();
  if (s.world) return;
  s.world = new b2World(B2(s.gravity));
  s.casts.Clear();
  s.world->SetContactListener(&s.listener);
  s.world->SetContactFilter(&s.filter);
  s.world->SetDestructionListener(&s.goodbye);
  b2BodyDef def;
  // A default body definition is static, at the origin and without user data, so BodyOf gives null
  // for the ground.
  s.ground = s.world->CreateBody(&def);
  s.steps = 0;
  // An empty world has no contacts to filter again, so the current revision counts as already
  // handled.
  s.layerRevision = PhysicsLayers::revision();
  s.dirty = true;
}

std::vector<ContactPoint2D> PointsOf(b2Contact* c) {
  std::vector<ContactPoint2D> out;
  int n = c->GetManifold()->pointCount;
  // Sensor contacts have no manifold points, and Box2D fills in the world manifold only when there
  // are some.
  if (n == 0) return out;
  b2WorldManifold wm;
  c->GetWorldManifold(&wm);
  for (int i = 0; i < n; ++i) {
    ContactPoint2D p;
    p.point = G(wm.points[i]);
    p.normal = G(wm.normal);
    p.separation = wm.separations[i];
    // Impulses are those known when the event is made. A begin is made before the solver has
    // worked on the contact, whereas a stay is made after the step.
    p.normalImpulse = c->GetManifold()->points[i].normalImpulse;
    p.tangentImpulse = c->GetManifold()->points[i].tangentImpulse;
    out.push_back(p);
  }
  return out;
}

// Event for contact c. Sides follow Box2D's fixture order (deterministic, unlike pointer
// order); points and velocities are oriented from a to b.
ContactEvent MakeEvent(ContactEvent::Kind kind, b2Contact* c, Collider2D* ca, Collider2D* cb, bool trigger) {
  ContactEvent e;
  e.kind = kind;
  e.trigger = trigger;
  e.key = MakeKey(ca, cb);
  e.a = ca;
  e.b = cb;
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  if (kind != ContactEvent::Exit && !trigger) e.points = PointsOf(c);
  // Ends and triggers have no contact point, so the velocities are compared at the centre of mass
  // of the second body. With b moving at -2 and a at 3 along x, the result is -5: b seen from a.
  b2Vec2 at = e.points.empty() ? fb->GetBody()->GetWorldCenter() : B2(e.points[0].point);
  e.relativeVelocity = G(fb->GetBody()->GetLinearVelocityFromWorldPoint(at)) -
                       G(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
  return e;
}

void Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto& ps = S().pairs[MakeKey(a, b)];
  // Two colliders can touch through several fixtures or chain segments. With three touching, the
  // count goes 1, 2, 3 and only the first queues an Enter; EndContact counts back down and queues
  // the Exit at zero.
  if (ps.count++ > 0) return;  // another segment of the same pair already touches
  ps.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  S().events.push_back(MakeEvent(ContactEvent::Enter, contact, a, b, ps.trigger));
}

void Listener::EndContact(b2Contact* contact) {
  Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = S().pairs.find(MakeKey(a, b));
  if (it == S().pairs.end()) return;
  if (--it->second.count > 0) return;
  // Copied out before the erase, which ends the life of the entry the iterator points to.
  bool trigger = it->second.trigger;
  S().pairs.erase(it);
  S().events.push_back(MakeEvent(ContactEvent::Exit, contact, a, b, trigger));
}

// Box2D is destroying these itself (their body is going): forget them, and let the next
// sync rebuild what should still exist.
void Goodbye::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) PhysicsWorld::ForgetJoint(j);
  // The component may still be live, for instance when only its body was released, so the next
  // query or step has to look at it again.
  S().dirty = true;
}

void Goodbye::SayGoodbye(b2Fixture* fixture) {
  S().casts.Invalidate();
  if (Collider2D* c = PhysicsWorld::ColliderOf(fixture)) PhysicsWorld::ForgetFixture(c, fixture);
  S().dirty = true;
}

}  // namespace

// ---- registration ----------------------------------------------------------------------

void PhysicsWorld::Install() {
  auto& s = S();
  // Called from many entry points, and the hooks must be added just once: a second set would step
  // the world twice per fixed step.
  if (s.installed) return;
  s.installed = true;
  UseQuietBox2DTimers();
  PhysicsLayers::Name(0);  // load the layer table now, not in the middle of a step
  Engine::AddHook(Engine::Hook::AfterInput, [] {
    // Between frames the Transforms hold interpolated poses. Moves by game code are taken into the
    // bodies first, and then the true poses of the last step are written, so fixed updates start
    // from them. In the other order the write would overwrite those moves.
    if (!S().world) return;
    DetectTeleports();
    WriteSteppedPoses();
  });
  Engine::AddHook(Engine::Hook::Physics, [] {
    if (!autoSimulation) return;
    // A scene without physics never gets a world from stepping.
    if (!S().world && S().bodies.empty() && S().colliders.empty()) return;
    StepDeferringPoses(Time::fixedDeltaTime());
    // The step's poses are needed on the transforms only if something runs before the
    // interpolated ones replace them: routines waiting for this step, or another step's
    // updates in this frame (the same test as the frame loop's).
    const Time::State& t = Time::state();
    if (RoutineScheduler::WaitingCount(RoutinePhase::NextFixedStep) > 0 ||
        (t.fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0))
      FlushPoses();
  });
  Engine::AddHook(Engine::Hook::AfterFixedSteps, [] {
    if (!S().world) return;
    if (S().posesPending)
      S().posesPending = false;  // nothing has run since the step: nothing can have moved a body
    else
      DetectTeleports();
    // What is drawn lies between the last two steps, at the share of a step the frame has
    // advanced; the AfterInput hook undoes this before the next fixed step.
    WriteInterpolatedPoses(Time::fixedStepAlpha());
  });
  SceneManager::OnSceneLoaded([](const std::string&) { Reset(); });
}

// Makes the world on demand, so it does not return null; hasWorld is the way to ask without
// creating one.
b2World* PhysicsWorld::world() {
  Install();
  EnsureWorld();
  return S().world;
}
bool PhysicsWorld::hasWorld() { return S().world != nullptr; }
int PhysicsWorld::steps() { return S().steps; }

glm::vec2 PhysicsWorld::gravity() { return S().gravity; }
void PhysicsWorld::SetGravity(const glm::vec2& g) {
  // Kept in State as well as in the world, so gravity outlives Reset and goes into the next world.
  S().gravity = g;
  if (S().world) S().world->SetGravity(B2(g));
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
  Install();
  ++S().bodiesRevision;
  AddUnique(S().bodies, rb);
  rb->registered_ = true;
  S().dirty = true;
}
void PhysicsWorld::Unregister(Rigidbody2D* rb) {
  // The flag makes a second call harmless, as when a joint is disabled and then destroyed. This
  // only takes the component off the list; its Box2D objects are released by the Release
  // functions.
  if (!rb->registered_) return;
  rb->registered_ = false;
  ++S().bodiesRevision;
  Remove(S().bodies, rb);
  S().dirty = true;
}
void PhysicsWorld::Register(Collider2D* c) {
  Install();
  AddUnique(S().colliders, c);
  c->registered_ = true;
  S().dirty = true;
}
void PhysicsWorld::Unregister(Collider2D* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  Remove(S().colliders, c);
}
void PhysicsWorld::Register(Joint2D* j) {
  Install();
  AddUnique(S().joints, j);
  j->registered_ = true;
  S().dirty = true;
}
void PhysicsWorld::Unregister(Joint2D* j) {
  if (!j->registered_) return;
  j->registered_ = false;
  Remove(S().joints, j);
}
void PhysicsWorld::Register(PointEffector2D* e) {
  Install();
  AddUnique(S().effectors, e);
  e->registered_ = true;
}
void PhysicsWorld::Unregister(PointEffector2D* e) {
  if (!e->registered_) return;
  e->registered_ = false;
  Remove(S().effectors, e);
}

// Whether a component should be present in the world. Requested destruction counts at once, even
// while the object still exists, and so does an inactive parent.
bool PhysicsWorld::Live(const Component* c) {
  if (!c || c->destroyRequested_ || !c->enabled()) return false;
  const GameObject* g = c->gameObject();
  return g && !g->destroyRequested_ && g->activeInHierarchy();
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* f) {
  return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}
// Gives null for the ground and for the static bodies made for lone colliders, as neither carries
// user data; callers use that to tell them from bodies with a Rigidbody2D.
Rigidbody2D* PhysicsWorld::BodyOf(const b2Body* b) {
  return b ? reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer) : nullptr;
}

// The nearest Rigidbody2D on the collider's own object or above it owns the collider, whether or
// not it is enabled. A disabled one thus takes its colliders out of the world instead of leaving
// them behind as static ones.
Rigidbody2D* PhysicsWorld::ResolveBody(const Collider2D* c) {
  // Lookups by type are cached per object, so this is a short walk up the hierarchy.
  for (const Transform* t = &c->transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

int PhysicsWorld::touchingContacts() {
  if (!S().world) return 0;
  // Counts Box2D contacts, not pairs: a box resting on two chain segments adds two.
  int n = 0;
  for (b2Contact* c = S().world->GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) ++n;
  return n;
}

// ---- releasing ---------------------------------------------------------------------------

void PhysicsWorld::ReleaseBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  b2Body* body = rb->body_;
  // Cleared before the body is destroyed, because DestroyBody calls back into the listeners, and
  // nothing reached from there may find the dying body through its component.
  rb->body_ = nullptr;
  rb->seenValid_ = false;
  rb->massDirty_ = true;
  // Its fixtures and joints are reported through SayGoodbye and forgotten there; partners
  // of its contacts get their exit calls after the next step.
  S().casts.Forget(body);
  if (S().world) S().world->DestroyBody(body);
  S().dirty = true;
}

void PhysicsWorld::ReleaseFixtures(Collider2D* c) {
  S().casts.Invalidate();
  // Destroys the fixtures one by one, since the body may carry those of other colliders as well.
  // Box2D recomputes the body's mass after such a removal, so a chosen mass has to be applied
  // again.
  if (c->fixtureBody_ && S().world) {
    for (b2Fixture* f : c->fixtures_) c->fixtureBody_->DestroyFixture(f);
    if (Rigidbody2D* rb = BodyOf(c->fixtureBody_)) rb->massDirty_ = true;
  }
  c->fixtures_.clear();
  c->fixtureBody_ = nullptr;
  c->builtFor_ = nullptr;
  // A collider without a Rigidbody2D owns a whole static body, which goes too. The cast index is
  // told while the pointer is still valid.
  if (c->staticBody_) {
    b2Body* own = c->staticBody_;
    c->staticBody_ = nullptr;
    S().casts.Forget(own);
    if (S().world) S().world->DestroyBody(own);
  }
}

void PhysicsWorld::ForgetFixture(Collider2D* c, b2Fixture* f) {
  c->fixtures_.erase(std::remove(c->fixtures_.begin(), c->fixtures_.end(), f), c->fixtures_.end());
  // With the last fixture gone the body is on its way out too, and a kept pointer to it would
  // dangle. The empty list makes the next sync build the collider anew.
  if (c->fixtures_.empty()) {
    c->fixtureBody_ = nullptr;
    c->builtFor_ = nullptr;
  }
}

void PhysicsWorld::ReleaseJoint(Joint2D* j) {
  if (!j->joint_) return;
  b2Joint* joint = j->joint_;
  // The component's pointer is dropped here because DestroyJoint does not report to the
  // destruction listener.
  j->joint_ = nullptr;
  if (S().world) S().world->DestroyJoint(joint);
}

void PhysicsWorld::ForgetJoint(Joint2D* j) { j->joint_ = nullptr; }

// ---- building ------------------------------------------------------------------------------

namespace {

b2BodyType TypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Signed area by the shoelace sum, positive for counter-clockwise corners. The unit square gives
// terms 0, 1, 1, 0 and so an area of 1.
float PolygonArea(const std::vector<glm::vec2>& p) {
  float a = 0.0f;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

// Box2D replaces a piece it cannot use by a 2x2 box, so screen out what it would reject.
bool UsablePiece(const std::vector<glm::vec2>& p) {
  if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  // Box2D merges corners closer than half its slop (0.0025 with the default 0.005), which could
  // leave fewer than three. Every pair is compared, not just neighbours.
  const float weld = 0.5f * b2_linearSlop;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j) {
      glm::vec2 d = p[i] - p[j];
      if (glm::dot(d, d) <= weld * weld) return false;
    }
  return std::abs(PolygonArea(p)) > 1e-6f;
}

std::vector<b2Vec2> CleanChain(const std::vector<glm::vec2>& pts) {
  std::vector<b2Vec2> out;
  // Box2D requires neighbouring chain points to be more than its slop apart; the extra 1% keeps
  // rounding from bringing a pair under that. Distance is taken from the last point kept, so a run
  // of tiny steps collapses until it has gone far enough.
  const float minD = 1.01f * b2_linearSlop;
  for (const auto& p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty()) {
      b2Vec2 d = B2(p) - out.back();
      if (d.LengthSquared() <= minD * minD) continue;
    }
    out.push_back(B2(p));
  }
  return out;
}

b2Fixture* AddChain(b2Body* body, const b2FixtureDef& base, const std::vector<b2Vec2>& v) {
  b2ChainShape chain;
  size_t n = v.size();
  // Box2D wants a neighbour beyond each end to smooth collisions there. Continuing the end
  // segments straight on supplies them: a chain from (0, 0) to (2, 0) gets (-2, 0) and (4, 0). At
  // least two points are needed, which the caller checks.
  b2Vec2 prev = v[0] + (v[0] - v[1]);
  b2Vec2 next = v[n - 1] + (v[n - 1] - v[n - 2]);
  chain.CreateChain(v.data(), static_cast<int32>(n), prev, next);
  b2FixtureDef fd = base;
  fd.shape = &chain;
  fd.density = 0.0f;
  return body->CreateFixture(&fd);
}

}  // namespace

// Makes the Box2D body from the object's Transform and the settings stored on the component,
// including velocity and forces that were requested while it had no body. Fixtures, mass and
// joints follow later in the same sync.
b2Body* PhysicsWorld::CreateBody(Rigidbody2D* rb) {
  Transform& t = rb->transform();
  glm::vec3 p = t.position();
  glm::quat q = t.rotation();
  float a = ZAngle(q);
  b2BodyDef def;
  def.type = TypeOf(rb->type_);
  def.position = b2Vec2(p.x, p.y);
  def.angle = a;
  def.linearVelocity = B2(rb->pendingVelocity_);
  def.angularVelocity = rb->pendingAngularVelocity_;
  def.linearDamping = rb->linearDrag_;
  def.angularDamping = rb->angularDrag_;
  def.gravityScale = rb->gravityScale_;
  def.fixedRotation = rb->freezeRotation_;
  def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
  def.enabled = rb->simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  b2Body* body = world()->CreateBody(&def);
  // Both ends of the interpolation start at the same pose, so a new body does not glide in from
  // elsewhere, and the seen pose is recorded so that DetectTeleports does not take the placement
  // for a move.
  rb->prevPos_ = rb->currPos_ = glm::vec2(p);
  rb->prevAngle_ = rb->currAngle_ = a;
  rb->seenPosition_ = p;
  rb->seenRotation_ = q;
  rb->seenValid_ = true;
  rb->massDirty_ = true;
  rb->pendingVelocity_ = glm::vec2(0.0f);
  rb->pendingAngularVelocity_ = 0.0f;
  for (const auto& f : rb->pendingForces_) {
    bool impulse = f.mode == ForceMode2D::Impulse;
    // An entry with a torque is applied as torque alone; otherwise its force acts at the given
    // point, or at the centre when there is none.
    if (f.torque != 0.0f) {
      if (impulse)
        body->ApplyAngularImpulse(f.torque, true);
      else
        body->ApplyTorque(f.torque, true);
    } else if (f.point) {
      if (impulse)
        body->ApplyLinearImpulse(B2(f.force), B2(*f.point), true);
      else
        body->ApplyForce(B2(f.force), B2(*f.point), true);
    } else if (impulse) {
      body->ApplyLinearImpulseToCenter(B2(f.force), true);
    } else {
      body->ApplyForceToCenter(B2(f.force), true);
    }
  }
  rb->pendingForces_.clear();
  return body;
}

// Turns the collider's outlines into fixtures on the given body. Box2D bodies have no scale, so
// `placement` carries the points, scale included, into the body's frame. Shapes that cannot be
// used are left out, so the fixture list may stay empty.
void PhysicsWorld::BuildFixtures(Collider2D* c, b2Body* body, const glm::mat4& placement) {
  S().casts.Invalidate();
  Collider2D::Shapes sh;
  c->GetShapes(sh);
  b2FixtureDef fd;
  // Negative surface values and densities are raised to zero.
  fd.friction = std::max(0.0f, c->effectiveFriction());
  fd.restitution = std::max(0.0f, c->effectiveBounciness());
  fd.density = std::max(0.0f, c->density);
  fd.isSensor = c->isTrigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  auto xf = [&](const glm::vec2& v) { return glm::vec2(placement * glm::vec4(v, 0.0f, 1.0f)); };
  // A circle stays a circle under uneven scale and takes the larger axis: scale (2, 3) makes a
  // radius of 0.5 into 1.5. The determinant below is negative when the placement mirrors, as with
  // scale (-1, 1).
  float rs = std::max(glm::length(glm::vec2(placement[0])), glm::length(glm::vec2(placement[1])));
  float det = placement[0][0] * placement[1][1] - placement[0][1] * placement[1][0];
  const std::string& name = c->gameObject()->name;

  for (const auto& circle : sh.circles) {
    float r = circle.radius * rs;
    // Written as a negated test so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0.5f * b2_linearSlop) || !std::isfinite(r)) {
      Debug::LogWarning("CircleCollider2D on " + name + " has no usable radius; it is left out");
      continue;
    }
    b2CircleShape shape;
    shape.m_p = B2(xf(circle.center));
    shape.m_radius = r;
    b2FixtureDef d = fd;
    d.shape = &shape;
    c->fixtures_.push_back(body->CreateFixture(&d));
  }

  for (const auto& outline : sh.polygons) {
    std::vector<glm::vec2> pts;
    pts.reserve(outline.size());
    for (const auto& v : outline) pts.push_back(xf(v));
    bool ok = true;
    // Box2D polygons are convex and limited in corners, so one outline can become several
    // fixtures. They share the collider in their user data, which is what lets contacts and
    // queries treat them as one.
    auto pieces = PolygonDecomposition::Decompose(pts, b2_maxPolygonVertices, &ok);
    if (!ok)
      Debug::LogError("Error - polygon collider on " + name +
                      ": its outline crosses itself or is degenerate; the shape may have gaps");
    for (const auto& piece : pieces) {
      if (!UsablePiece(piece)) continue;
      std::vector<b2Vec2> v;
      for (const auto& p : piece) v.push_back(B2(p));
      b2PolygonShape shape;
      shape.Set(v.data(), static_cast<int32>(v.size()));
      b2FixtureDef d = fd;
      d.shape = &shape;
      c->fixtures_.push_back(body->CreateFixture(&d));
    }
  }

  for (const auto& line : sh.chains) {
    std::vector<glm::vec2> pts;
    for (const auto& v : line) pts.push_back(xf(v));
    std::vector<b2Vec2> v = CleanChain(pts);
    if (v.size() < 2) {
      Debug::LogWarning("EdgeCollider2D on " + name + " needs two distinct points; it is left out");
      continue;
    }
    // Box2D chains are solid on the right of their direction. "Solid on the left of the
    // point order" is the reversed chain (unless a mirroring scale flipped the sides).
    std::vector<b2Vec2> reversed(v.rbegin(), v.rend());
    if (sh.chainsOneSided) {
      c->fixtures_.push_back(AddChain(body, fd, det >= 0.0f ? reversed : v));
    } else {
      // A chain stops bodies from one side only; two of them running in opposite directions make
      // the line solid from both.
      c->fixtures_.push_back(AddChain(body, fd, v));
      c->fixtures_.push_back(AddChain(body, fd, reversed));
    }
  }
}

// Gives a dynamic body its mass after its fixtures changed. With auto mass the result of the
// densities stands; otherwise the total is set to mass_, at least 0.0001, and the inertia is
// scaled to match.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  b2Body* body = rb->body_;
  rb->massDirty_ = false;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  if (rb->useAutoMass_) return;
  b2MassData md;
  body->GetMassData(&md);
  float m = std::max(rb->mass_, 1e-4f);
  bool hasArea = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0.0f && (f->GetType() == b2Shape::e_circle || f->GetType() == b2Shape::e_polygon))
      hasArea = true;
  float c2 = b2Dot(md.center, md.center);
  if (hasArea && md.mass > 0.0f) {
    // Keep the shapes' centre and distribution, scaled to the chosen mass.
    float ic = md.I - md.mass * c2;
    // Box2D gives inertia about the body's origin, so the share due to the offset centre is
    // removed, the rest scaled, and the offset put back for the new mass. Mass 2, centre 1 away
    // and inertia 3 leave 1 about the centre; for mass 4 that becomes 1 * 2 + 4 * 1 = 6.
    md.I = ic * (m / md.mass) + m * c2;
  } else {
    md.center.SetZero();
    md.I = m / 6.0f;  // a unit square's, so a body without shapes still turns sensibly
  }
  md.mass = m;
  body->SetMassData(&md);
}

// ---- sync ------------------------------------------------------------------------------------

void PhysicsWorld::Sync() {
  // The order below matters: fixtures need their bodies, masses need all the fixtures, and joints
  // need both bodies in place. Each part compares the scene with what was built last time, so an
  // unchanged scene costs only the comparisons.
  Install();
  EnsureWorld();
  auto& s = S();
  b2World* w = s.world;

  // Box2D does not ask the filter again about contacts it already has, so a change of the layer
  // matrix has to be pushed to every fixture.
  if (s.layerRevision != PhysicsLayers::revision()) {
    s.layerRevision = PhysicsLayers::revision();
    for (b2Body* b = w->GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }

  for (Rigidbody2D* rb : s.bodies) {
    if (!Live(rb)) {
      ReleaseBody(rb);
      continue;
    }
    glm::vec3 ls = rb->transform().lossyScale();
    glm::vec2 scale(ls.x, ls.y);
    // Scale is not applied to the body itself. It enters each collider's placement, and a changed
    // placement rebuilds the fixtures.
    if (scale != rb->scale_) rb->scale_ = scale;
    if (!rb->body_) rb->body_ = CreateBody(rb);
  }
  // Runs before the colliders so that moved bodies are in place; bodies created just above have
  // their pose noted and are passed over.
  DetectTeleports();

  for (Collider2D* c : s.colliders) {
    if (!Live(c)) {
      ReleaseFixtures(c);
      continue;
    }
    Rigidbody2D* rb = ResolveBody(c);
    Transform& t = c->transform();
    b2Body* target = nullptr;
    glm::mat4 placement(1.0f);
    if (rb) {
      if (!rb->body_) {  // its body is out of the world (disabled), and so is the collider
        ReleaseFixtures(c);
        continue;
      }
      // The collider has come under a Rigidbody2D since it was built, so its own static body is no
      // longer wanted.
      if (c->staticBody_) ReleaseFixtures(c);
      target = rb->body_;
      // Chain stops short of the body's own matrix, so the body's world scale is put in front:
      // under a body scaled by 2, a child at local (1, 0) sits at (2, 0) in the body's frame.
      placement = glm::scale(glm::mat4(1.0f), glm::vec3(rb->scale_, 1.0f)) * Chain(t, rb->transform());
    } else {
      // The reverse case: its Rigidbody2D is gone, and the fixtures left on that body have to come
      // off before a static body takes over.
      if (c->fixtureBody_ && c->fixtureBody_ != c->staticBody_) ReleaseFixtures(c);
      glm::vec3 p = t.position();
      glm::quat q = t.rotation();
      if (!c->staticBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2Vec2(p.x, p.y);
        def.angle = ZAngle(q);
        c->staticBody_ = w->CreateBody(&def);
      } else if (p != c->staticSeenPosition_ || q != c->staticSeenRotation_) {
        // Moving a lone collider only moves its static body. Position and angle live there, so the
        // placement holds just the scale and the fixtures can stay.
        c->staticBody_->SetTransform(b2Vec2(p.x, p.y), ZAngle(q));
        s.casts.NoteMoved(c->staticBody_);
      }
      c->staticSeenPosition_ = p;
      c->staticSeenRotation_ = q;
      target = c->staticBody_;
      glm::vec3 ls = t.lossyScale();
      placement = glm::scale(glm::mat4(1.0f), glm::vec3(ls.x, ls.y, 1.0f));
    }
    // A child moved relative to its body changes the placement and is rebuilt, while moving the
    // whole body is not a reason.
    bool rebuild = c->fixtures_.empty() || c->fixtureBody_ != target || c->builtFor_ != rb ||
                   placement != c->builtPlacement_ || c->ShapeChanged() || !(c->Snapshot() == c->built_);
    if (rebuild) {
      if (c->fixtureBody_) {
        s.casts.Invalidate();
        // Old fixtures are taken off whichever body held them, which may not be the new target;
        // that body's mass is then out of date.
        for (b2Fixture* f : c->fixtures_) c->fixtureBody_->DestroyFixture(f);
        if (Rigidbody2D* old = BodyOf(c->fixtureBody_)) old->massDirty_ = true;
      }
      c->fixtures_.clear();
      c->fixtureBody_ = target;
      c->builtFor_ = rb;
      c->builtPlacement_ = placement;
      c->built_ = c->Snapshot();
      c->RememberShape();
      c->builtLayer_ = c->gameObject()->layer;
      BuildFixtures(c, target, placement);
      if (c->fixtures_.empty()) c->fixtureBody_ = target;  // nothing usable; do not retry every step
      if (rb) rb->massDirty_ = true;
    } else if (c->builtLayer_ != c->gameObject()->layer) {
      // A new layer alone needs no rebuild, because the filter reads the layer from the object.
      c->builtLayer_ = c->gameObject()->layer;
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
  }

  // Left until every collider is done, since Box2D recomputes mass from densities as fixtures come
  // and go and would undo a chosen mass. A body with many changed colliders is still handled only
  // once.
  for (Rigidbody2D* rb : s.bodies)
    if (rb->body_ && rb->massDirty_) ApplyMass(rb);

  for (Joint2D* j : s.joints) SyncJoint(j);
  s.dirty = false;
}

void PhysicsWorld::SyncIfDirty() {
  if (S().dirty || !S().world) Sync();
}

// Brings one joint in line with its component: released when not live, given its run-time settings
// when still valid, otherwise rebuilt if both ends are ready.
void PhysicsWorld::SyncJoint(Joint2D* j) {
  if (!Live(j)) {
    ReleaseJoint(j);
    return;
  }
  Rigidbody2D* own = j->attachedRigidbody();
  Rigidbody2D* other = j->connectedBody.get();
  if (j->joint_) {
    // A body that was disabled and came back is a new Box2D body, and changed anchors are fixed at
    // creation, so these cases need a new joint. Motor or limit changes alone go through
    // PushSettings.
    bool stale = own != j->builtOwn_ || !own || !own->body_ || other != j->builtConnected_ ||
                 (other && !other->body_) || j->NeedsRebuild();
    if (!stale) {
      j->PushSettings();
      return;
    }
    ReleaseJoint(j);
  }
  if (!other && j->builtWithBody_) return;  // its connected body is gone: the joint stays broken
  // A joint needs two different bodies, so one connected to its own body is not built.
  if (!own || !own->body_ || own == other) return;
  if (other && !other->body_) return;  // wait until the connected body is in the world
  b2Body* a = other ? other->body_ : S().ground;
  b2Joint* joint = j->Create(S().world, a, own->body_);
  // Nothing is recorded on failure, so the next sync tries again.
  if (!joint) return;
  // Lets SayGoodbye find the component when Box2D destroys the joint along with a body.
  joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
  j->joint_ = joint;
  j->builtOwn_ = own;
  j->builtConnected_ = other;
  j->builtWithBody_ = other != nullptr;
  j->RememberBuild();
}

// Pushes or pulls the dynamic bodies touching an effector's colliders. It runs just before Box2D
// steps, so it works from the contacts of the previous step, and the forces act for the coming
// step only.
void PhysicsWorld::ApplyEffectors() {
  std::vector<b2Body*> done;
  for (PointEffector2D* e : S().effectors) {
    if (!Live(e) || e->forceMagnitude == 0.0f) continue;
    glm::vec2 src(e->transform().position());
    done.clear();
    for (Collider2D* c : e->gameObject()->GetComponents<Collider2D>()) {
      for (b2Fixture* f : c->fixtures_) {
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
          b2Contact* k = ce->contact;
          if (!k->IsTouching()) continue;
          // The contact list belongs to the whole body, so contacts that do not involve this
          // fixture are skipped.
          b2Fixture* other = k->GetFixtureA() == f ? k->GetFixtureB() : k->GetFixtureB() == f ? k->GetFixtureA() : nullptr;
          if (!other) continue;
          b2Body* ob = other->GetBody();
          if (ob->GetType() != b2_dynamicBody || std::find(done.begin(), done.end(), ob) != done.end()) continue;
          Collider2D* oc = ColliderOf(other);
          if (e->useColliderMask && oc && !LayerMask(e->colliderMask).Contains(oc->gameObject()->layer)) continue;
          // Noted per effector, so a body touching through several fixtures is pushed once;
          // another effector may still push it.
          done.push_back(ob);
          glm::vec2 dir = G(ob->GetWorldCenter()) - src;
          float d = glm::length(dir);
          // At the very centre there is no direction to push in.
          if (d < 1e-5f) continue;
          // The scaled distance counts as at least 1, so closeness cannot raise the force above
          // forceMagnitude. With magnitude 10 at distance 4 and scale 1, InverseLinear gives 2.5
          // and InverseSquared 0.625.
          float sd = std::max(d * e->distanceScale, 1.0f);
          float mag = e->forceMagnitude;
          if (e->forceMode == EffectorForceMode2D::InverseLinear) mag /= sd;
          if (e->forceMode == EffectorForceMode2D::InverseSquared) mag /= sd * sd;
          ob->ApplyForceToCenter(B2(dir / d * mag), true);
        }
      }
    }
  }
}

// ---- poses -----------------------------------------------------------------------------------

void PhysicsWorld::DetectTeleports() {
  for (Rigidbody2D* rb : S().bodies) {
    if (!rb->body_ || !Live(rb)) continue;
    Transform& t = rb->transform();
    glm::vec3 p = t.position();
    glm::quat q = t.rotation();
    // Exact comparison works because the seen pose was read back from the Transform itself after
    // the last write, not taken from the body.
    if (rb->seenValid_ && p == rb->seenPosition_ && q == rb->seenRotation_) continue;
    // Game code placed the object: the body jumps there, without interpolating the jump.
    float a = Nearest(ZAngle(q), rb->body_->GetAngle());
    // Nearest keeps the body's count of turns: with the body at 3.1 and the Transform reading
    // -3.1, the new angle is about 3.18. A jump of a whole turn would upset joints, which measure
    // from the body angles.
    rb->body_->SetTransform(b2Vec2(p.x, p.y), a);
    S().casts.NoteMoved(rb->body_);
    if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
    rb->prevPos_ = rb->currPos_ = glm::vec2(p);
    rb->prevAngle_ = rb->currAngle_ = a;
    rb->seenPosition_ = p;
    rb->seenRotation_ = q;
    rb->seenValid_ = true;
  }
}

namespace {

const std::vector<Rigidbody2D*>& PoseOrder() {
  auto& s = S();
  // The sorted list is kept until a body comes or goes or the hierarchy changes, since depths
  // cannot change otherwise.
  if (s.poseOrderBodies != s.bodiesRevision || s.poseOrderHierarchy != Transform::hierarchyRevision()) {
    std::vector<std::pair<int, Rigidbody2D*>> order;
    order.reserve(s.bodies.size());
    for (Rigidbody2D* rb : s.bodies) order.emplace_back(Depth(rb->transform()), rb);
    // Parents first: writing a parent moves its children.
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    s.poseOrder.clear();
    for (auto& [d, rb] : order) s.poseOrder.push_back(rb);
    s.poseOrderBodies = s.bodiesRevision;
    s.poseOrderHierarchy = Transform::hierarchyRevision();
  }
  return s.poseOrder;
}

// Only bodies in the world that move are written.
bool Moves(Rigidbody2D* rb) {
  return PhysicsWorld::Live(rb) && rb->bodyType() != RigidbodyType2D::Static && rb->simulated();
}

void WritePoses(bool interpolate, float alpha) {
  // Poses are read back in a second pass, once every write is done, so what is noted is what the
  // Transforms finally hold. A difference found later then means that other code moved the object.
  const auto& order = PoseOrder();
  for (Rigidbody2D* rb : order)
    if (Moves(rb)) PhysicsWorld::WriteBodyPose(rb, interpolate, alpha);
  for (Rigidbody2D* rb : order)
    if (Moves(rb)) PhysicsWorld::NoteBodyPose(rb);
}

}  // namespace

void PhysicsWorld::WriteSteppedPoses() { WritePoses(false, 1.0f); }

void PhysicsWorld::FlushPoses() {
  if (!S().posesPending) return;
  // Cleared first; further calls cost only the test above, so this can be called before every
  // handler.
  S().posesPending = false;
  WritePoses(false, 1.0f);
}
void PhysicsWorld::WriteInterpolatedPoses(float alpha) { WritePoses(true, alpha); }

void PhysicsWorld::WriteBodyPose(Rigidbody2D* rb, bool interpolate, float alpha) {
  if (!rb->body_) return;
  glm::vec2 p = rb->currPos_;
  float a = rb->currAngle_;
  // With the previous x at 2, the current at 4 and alpha 0.25 the object is shown at 2.5. Body
  // angles are not wrapped at a full turn, so plain blending does not spin the long way round.
  if (interpolate && rb->interpolation_ == RigidbodyInterpolation2D::Interpolate) {
    p = glm::mix(rb->prevPos_, rb->currPos_, alpha);
    a = rb->prevAngle_ + (rb->currAngle_ - rb->prevAngle_) * alpha;
  }
  Transform& t = rb->transform();
  // The 2D world knows no depth, so z is carried over from the last seen pose. The rotation is
  // replaced by a pure turn about z.
  float z = rb->seenValid_ ? rb->seenPosition_.z : t.position().z;
  t.SetPositionAndRotation(glm::vec3(p, z), glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)));
}

void PhysicsWorld::NoteBodyPose(Rigidbody2D* rb) {
  if (!rb->body_) return;
  Transform& t = rb->transform();
  rb->seenPosition_ = t.position();
  rb->seenRotation_ = t.rotation();
  rb->seenValid_ = true;
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  StepDeferringPoses(dt);
  FlushPoses();
}

void PhysicsWorld::StepDeferringPoses(float dt) {
  // The previous step's poses have to be on the Transforms before Sync, which places bodies and
  // colliders from them.
  FlushPoses();
  Sync();
  auto& s = S();
  // Zero, negative and NaN steps do not advance the world, but events already queued, such as ends
  // caused by released bodies, are still delivered.
  if (!(dt > 0.0f)) {
    Deliver();
    return;
  }
  for (Rigidbody2D* rb : s.bodies) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (rb->movePosition_ || rb->moveAngle_) {
      rb->moveSavedVelocity_ = G(b->GetLinearVelocity());
      rb->moveSavedAngular_ = b->GetAngularVelocity();
      b2Vec2 v = b->GetLinearVelocity();
      float av = b->GetAngularVelocity();
      // A requested move becomes the velocity that covers it in one step: from 2 to 3 in 0.02 s is
      // 50 units per second. The body thus travels there and meets others on the way. Its own
      // velocity was saved and is put back after the step.
      if (rb->movePosition_) v = B2((*rb->movePosition_ - G(b->GetPosition())) / dt);
      if (rb->moveAngle_) av = (*rb->moveAngle_ - b->GetAngle()) / dt;
      // A move to where the body already is wakes nothing, so a parked rig can sleep.
      b->SetLinearVelocity(v);
      b->SetAngularVelocity(av);
      if (v.x != 0.0f || v.y != 0.0f || av != 0.0f) b->SetAwake(true);
      rb->moveActive_ = true;
    }
    // Taken after Sync, so a teleport made since the last step is not interpolated.
    rb->prevPos_ = G(b->GetPosition());
    rb->prevAngle_ = b->GetAngle();
  }
  ApplyEffectors();
  s.world->Step(dt, velocityIterations, positionIterations);
  ++s.steps;
  for (Rigidbody2D* rb : s.bodies) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (rb->moveActive_) {
      b->SetLinearVelocity(B2(rb->moveSavedVelocity_));
      b->SetAngularVelocity(rb->moveSavedAngular_);
      // Box2D caps how far a body travels in one step; a kinematic body still has to end up
      // exactly where it was sent (nothing pushes it back).
      if (b->GetType() == b2_kinematicBody)
        b->SetTransform(rb->movePosition_ ? B2(*rb->movePosition_) : b->GetPosition(),
                        rb->moveAngle_ ? *rb->moveAngle_ : b->GetAngle());
      rb->moveActive_ = false;
      // A move request lasts for one step; without the reset the body would be held at the target.
      rb->movePosition_.reset();
      rb->moveAngle_.reset();
    }
    rb->currPos_ = G(b->GetPosition());
    rb->currAngle_ = b->GetAngle();
  }
  // Written when first needed: before any contact handler runs (Deliver), or by the caller.
  s.posesPending = true;
  Deliver();
}

void PhysicsWorld::RayCast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) {
  // Uses world() so that the world exists, then hands the cast to the cast index, which depends on
  // the NoteMoved and Invalidate calls made elsewhere here.
  b2World* w = world();
  S().casts.RayCast(w, callback, p1, p2);
}

void PhysicsWorld::NoteMoved(b2Body* body) { S().casts.NoteMoved(body); }
void PhysicsWorld::NoteStaticChange() { S().casts.Invalidate(); }

void PhysicsWorld::Reset() {
  // Drops the world but keeps the registered components, gravity and settings. Pointers into the
  // old world are cleared by hand because deleting a b2World reports nothing, and the next sync
  // rebuilds from the Transforms. Pairs and events are discarded, so old contacts get no exit
  // calls. A joint's builtWithBody_ is left alone, so one that lost its connected body stays
  // broken.
  auto& s = S();
  for (Rigidbody2D* rb : s.bodies) {
    rb->body_ = nullptr;
    rb->seenValid_ = false;
    rb->massDirty_ = true;
  }
  for (Collider2D* c : s.colliders) {
    c->fixtures_.clear();
    c->fixtureBody_ = nullptr;
    c->staticBody_ = nullptr;
    c->builtFor_ = nullptr;
  }
  for (Joint2D* j : s.joints) j->joint_ = nullptr;
  s.pairs.clear();
  s.events.clear();
  if (s.world) {
    // Detached first so that deleting the world cannot call back into the lists just cleared.
    s.world->SetDestructionListener(nullptr);
    s.world->SetContactListener(nullptr);
    delete s.world;
  }
  s.world = nullptr;
  s.ground = nullptr;
  s.casts.Clear();
  s.posesPending = false;
  s.steps = 0;
  s.dirty = true;
}

// ---- contact delivery -------------------------------------------------------------------------

namespace {

// Only the receiver has to be active. The other side may already be inactive, so that its exit
// still arrives when it was switched off.
bool Deliverable(const Collider2D* receiver, const Collider2D* other) {
  const GameObject* r = receiver->gameObject();
  const GameObject* o = other->gameObject();
  return r && o && !r->destroyRequested_ && !o->destroyRequested_ && r->activeInHierarchy();
}

uint16_t HookFor(ContactEvent::Kind kind, bool trigger) {
  switch (kind) {
    case ContactEvent::Enter: return trigger ? Component::kTriggerEnterHook : Component::kCollisionEnterHook;
    case ContactEvent::Stay: return trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook;
    default: return trigger ? Component::kTriggerExitHook : Component::kCollisionExitHook;
  }
}

// Whether a component that would receive this collider's calls overrides the hook: one on
// the collider's object or on its body's.
bool Listens(const Collider2D* c, uint16_t hook) {
  const GameObject* g = c->gameObject();
  if (!g) return false;
  if (g->componentHooks() & hook) return true;
  // Calls also go to the object of the owning body, so a script there hears about colliders on its
  // children.
  Rigidbody2D* rb = PhysicsWorld::ResolveBody(c);
  return rb && rb->gameObject() != g && (rb->gameObject()->componentHooks() & hook);
}

void Call(Component* c, ContactEvent::Kind kind, bool trigger, const Collision2D& col, Collider2D& other) {
  switch (kind) {
    case ContactEvent::Enter:
      if (trigger)
        World::SafeCall(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
      else
        World::SafeCall(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(col); });
      break;
    case ContactEvent::Stay:
      if (trigger)
        World::SafeCall(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
      else
        World::SafeCall(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(col); });
      break;
    case ContactEvent::Exit:
      if (trigger)
        World::SafeCall(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
      else
        World::SafeCall(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(col); });
      break;
  }
}

void DeliverSide(const ContactEvent& e, const Ref<Collider2D>& recv, const Ref<Collider2D>& oth, bool receiverIsA) {
  // Delivers one event to one of its two sides, on the collider's object and then on its body's
  // object when that is another one. Collision data is put together from the receiver's point of
  // view.
  Collider2D* r = recv.get();
  Collider2D* o = oth.get();
  if (!r || !o || !Deliverable(r, o)) return;
  // Components whose class leaves this hook empty are not called at all.
  const uint16_t hook = HookFor(e.kind, e.trigger);
  if (!Listens(r, hook)) return;
  Collision2D col;
  if (!e.trigger) {
    col.collider = o;
    col.otherCollider = r;
    col.rigidbody = o->attachedRigidbody();
    col.otherRigidbody = r->attachedRigidbody();
    col.gameObject = o->gameObject();
    col.transform = &o->transform();
    col.contacts = e.points;
    // Event normals point from a to b; the receiver wants them pointing at itself.
    if (receiverIsA)
      for (auto& p : col.contacts) p.normal = -p.normal;
    // The event holds b's velocity relative to a, which is the other's velocity as a sees it; for
    // b the sign is turned.
    col.relativeVelocity = receiverIsA ? e.relativeVelocity : -e.relativeVelocity;
  }
  Ref<GameObject> targets[2] = {Ref<GameObject>(r->gameObject()), nullptr};
  if (Rigidbody2D* rb = r->attachedRigidbody(); rb && rb->gameObject() != r->gameObject())
    targets[1] = Ref<GameObject>(rb->gameObject());
  for (auto& target : targets) {
    if (!target) continue;
    // Walks by index and checks the size every time, because a handler may add or remove
    // components. A pair that can no longer be delivered ends the whole call, while a target that
    // went inactive ends only its own loop.
    for (size_t i = 0;; ++i) {
      // Handlers may destroy or disable anything: re-check before every call.
      GameObject* g = target.get();
      Collider2D* rr = recv.get();
      Collider2D* oo = oth.get();
      if (!g || !rr || !oo || !Deliverable(rr, oo)) return;
      if (g->destroyRequested_ || !g->activeInHierarchy() || i >= g->components().size()) break;
      Component* c = g->components()[i].get();
      if (c->destroyRequested_ || !c->enabled() || !c->awoken_ || !(c->hooks_ & hook)) continue;
      // Written only when a handler is really about to run, so a step nobody listens to leaves the
      // Transforms alone.
      PhysicsWorld::FlushPoses();  // handlers see where the step left the bodies
      Call(c, e.kind, e.trigger, col, *oo);
    }
  }
}

}  // namespace

void PhysicsWorld::Deliver() {
  auto& s = S();
  std::vector<ContactEvent> batch;
  // Taken out of the queue before any handler runs: a handler that destroys or disables something
  // may cause new events, and those wait for the next delivery instead of changing the list being
  // walked.
  batch.swap(s.events);
  // Pairs that began this step get their begin, not a stay as well.
  std::vector<PairKey> entered;
  for (auto& e : batch)
    if (e.kind == ContactEvent::Enter) entered.push_back(e.key);
  if (s.world) {
    // A stay is made only for a pair whose sides have a listener for it (when the step ended).
    std::vector<std::pair<PairKey, size_t>> stayAt;
    for (b2Contact* k = s.world->GetContactList(); k; k = k->GetNext()) {
      if (!k->IsTouching()) continue;
      Collider2D* a = ColliderOf(k->GetFixtureA());
      Collider2D* b = ColliderOf(k->GetFixtureB());
      if (!a || !b) continue;
      bool trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
      uint16_t hook = HookFor(ContactEvent::Stay, trigger);
      // Checked early to avoid building stay events nobody would receive; resting contacts can be
      // many.
      if (!Listens(a, hook) && !Listens(b, hook)) continue;
      PairKey key = MakeKey(a, b);
      if (std::find(entered.begin(), entered.end(), key) != entered.end()) continue;
      auto ps = s.pairs.find(key);
      if (ps == s.pairs.end()) continue;
      auto at = std::find_if(stayAt.begin(), stayAt.end(), [&](auto& p) { return p.first == key; });
      ContactEvent e = MakeEvent(ContactEvent::Stay, k, a, b, ps->second.trigger);
      if (at == stayAt.end()) {
        // Remembers an index, not a pointer, because the batch may move in memory as it grows.
        stayAt.emplace_back(key, batch.size());
        batch.push_back(std::move(e));
      } else {
        // Another segment of the same pair (a chain): add its points, facing the same way.
        ContactEvent& first = batch[at->second];
        // Box2D may list the two colliders the other way round for another fixture of the pair.
        // The event's sides are set by its first contact, so such normals are turned to match.
        bool flipped = first.a.get() != a;
        for (auto& p : e.points) {
          if (flipped) p.normal = -p.normal;
          first.points.push_back(p);
        }
      }
    }
  }
  // Begins and ends come in the order Box2D reported them, followed by the stays, and side a is
  // called before side b. All stays were collected before the first handler, so handlers cannot
  // disturb the walk over Box2D's contact list.
  for (const auto& e : batch) {
    DeliverSide(e, e.a, e.b, true);
    DeliverSide(e, e.b, e.a, false);
  }
}

}  // namespace platform
