#pragma once
// Inside platform/physics: the Box2D world behind Physics2D and the bookkeeping that ties
// bodies, colliders, joints and effectors to it. Components register while enabled; their
// Box2D objects are made lazily at the next step (or query) and released as soon as the
// component is disabled, destroyed or its object goes inactive.
#include <glm/glm.hpp>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class b2RayCastCallback;
struct b2Vec2;

namespace platform {

class Component;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class PointEffector2D;

class PhysicsWorld {
 public:
  // Registers the engine hooks once (fixed step, after the steps, scene loads).
  static void Install();
  static b2World* world();  // made on demand
  static bool hasWorld();

  static void Register(Rigidbody2D* rb);
  static void Unregister(Rigidbody2D* rb);
  static void Register(Collider2D* c);
  static void Unregister(Collider2D* c);
  static void Register(Joint2D* j);
  static void Unregister(Joint2D* j);
  static void Register(PointEffector2D* e);
  static void Unregister(PointEffector2D* e);

  static void ReleaseBody(Rigidbody2D* rb);
  static void ReleaseFixtures(Collider2D* c);
  static void ReleaseJoint(Joint2D* j);
  // Box2D destroyed these along with a body: drop the pointers only.
  static void ForgetJoint(Joint2D* j);
  static void ForgetFixture(Collider2D* c, b2Fixture* f);

  // Whether a physics component should be in the world now.
  static bool Live(const Component* c);

  static void Sync();          // bodies, colliders, joints in line with the scene
  static void SyncIfDirty();   // the same, only when something was added since
  static void Step(float dt);  // Sync, step, write poses, deliver contacts
  // The same, leaving the poses unwritten until FlushPoses (or a contact handler) needs them.
  static void StepDeferringPoses(float dt);
  static void FlushPoses();
  static void Reset();         // a fresh world
  static void DetectTeleports();
  static void WriteSteppedPoses();
  static void WriteInterpolatedPoses(float alpha);
  static void WriteBodyPose(Rigidbody2D* rb, bool interpolate, float alpha);
  static void NoteBodyPose(Rigidbody2D* rb);

  // The Rigidbody2D a collider belongs to: the nearest one on its object or a parent.
  static Rigidbody2D* ResolveBody(const Collider2D* c);
  static void SyncJoint(Joint2D* j);
  static void BuildFixtures(Collider2D* c, b2Body* body, const glm::mat4& placement);
  static b2Body* CreateBody(Rigidbody2D* rb);
  static void ApplyMass(Rigidbody2D* rb);
  static void ApplyEffectors();
  static void Deliver();
  static Collider2D* ColliderOf(const b2Fixture* f);
  static Rigidbody2D* BodyOf(const b2Body* b);
  static int steps();

  // b2World::RayCast's answer without its tree walk (cast_index.h); casts should come here.
  static void RayCast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2);
  // What the cast index must hear of outside this file: a body set somewhere by hand, and
  // a body's type or enabled state changed.
  static void NoteMoved(b2Body* body);
  static void NoteStaticChange();

  static glm::vec2 gravity();
  static void SetGravity(const glm::vec2& g);
  static int touchingContacts();

  // Keeps Box2D's step timers clockless (b2_timer.cpp); called once by Install.
  static void UseQuietBox2DTimers();

  static bool autoSimulation;
  static bool queriesHitTriggers;
  static int velocityIterations, positionIterations;
};

}  // namespace platform
