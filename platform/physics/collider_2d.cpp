/*
 * Ties a collider's lifetime to PhysicsWorld and answers overlap and touch queries. Enabling
 * registers it; disabling or destroying it gives up its fixtures and its registration. The queries
 * walk the fixtures, so a collider that has none answers false.
 */
#include "platform/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"

namespace platform {

// After an OnDisable both calls run a second time here, so they must tolerate a collider that is
// already gone.
Collider2D::~Collider2D() {
  PhysicsWorld::ReleaseFixtures(this);
  PhysicsWorld::Unregister(this);
}

void Collider2D::OnEnable() { PhysicsWorld::Register(this); }

void Collider2D::OnDisable() {
  PhysicsWorld::ReleaseFixtures(this);
  PhysicsWorld::Unregister(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject() ? PhysicsWorld::ResolveBody(this) : nullptr;
}

bool Collider2D::OverlapPoint(const glm::vec2& p) const {
  PhysicsWorld::SyncIfDirty();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

namespace {

// Contact lists belong to the body, which other colliders may share, so contacts without f on
// either side are skipped.
template <typename Pred>
bool AnyTouching(const std::vector<b2Fixture*>& fixtures, Pred pred) {
  for (b2Fixture* f : fixtures)
    for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
      b2Contact* k = ce->contact;
      // Box2D creates a contact once the bounding boxes overlap, before the shapes meet.
      if (!k->IsTouching()) continue;
      b2Fixture* other = k->GetFixtureA() == f ? k->GetFixtureB() : k->GetFixtureB() == f ? k->GetFixtureA() : nullptr;
      if (other && pred(PhysicsWorld::ColliderOf(other))) return true;
    }
  return false;
}

}  // namespace

// Reads contacts as Box2D last updated them, without the sync OverlapPoint does.
bool Collider2D::IsTouching(const Collider2D& other) const {
  return AnyTouching(fixtures_, [&](const Collider2D* c) { return c == &other; });
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
  return AnyTouching(fixtures_, [&](const Collider2D* c) {
    return c && c->gameObject() && LayerMask(layerMask).Contains(c->gameObject()->layer);
  });
}

}  // namespace platform
