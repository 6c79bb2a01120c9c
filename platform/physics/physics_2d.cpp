/*
 * Answers scene queries against the Box2D world and passes settings through to PhysicsWorld and
 * PhysicsLayers. A query first syncs a dirty world, then lets Box2D collect candidate fixtures,
 * and drops those that Accepts refuses. Ray hits come back as RaycastHit2D, overlaps as colliders.
 * No state is kept here: switches, gravity and the world itself belong to PhysicsWorld, so a
 * change made through this class shows at once to its other users.
 */
#include "platform/physics/physics_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

// Casts longer than this are cut here; it is far beyond any level.
constexpr float kMaxCast = 100000.0f;

// The common filter of casts and overlaps: the fixture must belong to a collider on an object,
// triggers count only when queriesHitTriggers is on, and the object's current layer must be in the
// mask.
bool Accepts(const b2Fixture* f, int mask) {
  Collider2D* c = PhysicsWorld::ColliderOf(f);
  if (!c || !c->gameObject()) return false;
  if (f->IsSensor() && !PhysicsWorld::queriesHitTriggers) return false;
  // A layer outside 0..31 (a name the layer file lacks) is in no mask.
  return LayerMask(mask).Contains(c->gameObject()->layer);
}

RaycastHit2D MakeHit(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction, float length) {
  RaycastHit2D h;
  h.collider = PhysicsWorld::ColliderOf(f);
  h.rigidbody = h.collider->attachedRigidbody();
  h.transform = &h.collider->transform();
  h.point = glm::vec2(p.x, p.y);
  h.normal = glm::vec2(n.x, n.y);
  h.fraction = fraction;
  // Box2D reports hits as a fraction of the segment: 0.25 of a 40 unit cast is a distance of 10.
  h.distance = fraction * length;
  return h;
}

class ClosestRay : public b2RayCastCallback {
 public:
  explicit ClosestRay(int mask) : mask_(mask) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    if (!Accepts(f, mask_)) return -1.0f;
    best = f;
    point = p;
    normal = n;
    this->fraction = fraction;
    return fraction;
  }
  b2Fixture* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 1.0f;

 private:
  int mask_;
};

class AllRay : public b2RayCastCallback {
 public:
  AllRay(int mask, float length) : mask_(mask), length_(length) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    if (!Accepts(f, mask_)) return -1.0f;
    hits.push_back(MakeHit(f, p, n, fraction, length_));
    // Returning 1 leaves the ray at full length, so fixtures behind this one are reported too;
    // RaycastAll sorts them afterwards.
    return 1.0f;
  }
  std::vector<RaycastHit2D> hits;

 private:
  int mask_;
  float length_;
};

// Shape of the cast: unit direction and a finite length, or false when there is no ray.
bool CastSegment(const glm::vec2& origin, const glm::vec2& direction, float distance, b2Vec2& p1, b2Vec2& p2,
                 float& length) {
  float dl = glm::length(direction);
  // The negated comparisons also turn away NaN, which fails any test with >. An infinite distance
  // passes and is cut below, since an endpoint at infinity would be useless to Box2D.
  if (!(dl > 0.0f) || !std::isfinite(dl) || !(distance > 0.0f) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y))
    return false;
  length = std::min(distance, kMaxCast);
  // Direction (3, 4) has length 5 and becomes (0.6, 0.8); with distance 10 the segment ends 6
  // right of and 8 above the origin.
  glm::vec2 d = direction / dl;
  p1 = b2Vec2(origin.x, origin.y);
  p2 = b2Vec2(origin.x + d.x * length, origin.y + d.y * length);
  return true;
}

}  // namespace

glm::vec2 Physics2D::gravity() { return PhysicsWorld::gravity(); }
void Physics2D::SetGravity(const glm::vec2& g) { PhysicsWorld::SetGravity(g); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld::queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::queriesHitTriggers = hit; }
int Physics2D::velocityIterations() { return PhysicsWorld::velocityIterations; }
int Physics2D::positionIterations() { return PhysicsWorld::positionIterations; }
void Physics2D::SetIterations(int velocity, int position) {
  // Zero or negative counts are raised to 1, so the solver runs at least one pass of each kind.
  PhysicsWorld::velocityIterations = std::max(1, velocity);
  PhysicsWorld::positionIterations = std::max(1, position);
}
bool Physics2D::autoSimulation() { return PhysicsWorld::autoSimulation; }
void Physics2D::SetAutoSimulation(bool on) {
  PhysicsWorld::Install();
  PhysicsWorld::autoSimulation = on;
}

void Physics2D::Simulate(float dt) { PhysicsWorld::Step(dt); }
void Physics2D::SyncTransforms() { PhysicsWorld::Sync(); }
void Physics2D::ResetWorld() { PhysicsWorld::Reset(); }

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, int layerMask) {
  b2Vec2 p1, p2;
  float length;
  if (!CastSegment(origin, direction, distance, p1, p2, length)) return {};
  // Colliders added since the last step are not in the world until a sync puts them there.
  PhysicsWorld::SyncIfDirty();
  ClosestRay cb(layerMask);
  PhysicsWorld::RayCast(&cb, p1, p2);
  if (!cb.best) return {};
  return MakeHit(cb.best, cb.point, cb.normal, cb.fraction, length);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                                int layerMask) {
  b2Vec2 p1, p2;
  float length;
  if (!CastSegment(origin, direction, distance, p1, p2, length)) return {};
  PhysicsWorld::SyncIfDirty();
  AllRay cb(layerMask, length);
  PhysicsWorld::world()->RayCast(&cb, p1, p2);
  // Stable, so hits at an equal fraction keep the order in which Box2D reported them.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
  return cb.hits;
}

RaycastHit2D Physics2D::Linecast(const glm::vec2& start, const glm::vec2& end, int layerMask) {
  glm::vec2 d = end - start;
  float len = glm::length(d);
  if (!(len > 0.0f)) return {};
  // The unnormalized difference will do as direction because CastSegment divides by its length; a
  // start equal to the end has no direction and hits nothing.
  return Raycast(start, d, len, layerMask);
}

namespace {

class AabbCollect : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> found;
};

}  // namespace

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
  PhysicsWorld::SyncIfDirty();
  AabbCollect cb;
  b2AABB box;
  // The tiny box only gathers candidates by bounding box; TestPoint then decides on the real
  // shape. Chains have no inside in Box2D, so edge colliders are not found by a point.
  box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
  PhysicsWorld::world()->QueryAABB(&cb, box);
  for (b2Fixture* f : cb.found)
    if (Accepts(f, layerMask) && f->TestPoint(b2Vec2(point.x, point.y))) return PhysicsWorld::ColliderOf(f);
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  if (!(radius > 0.0f)) return out;
  PhysicsWorld::SyncIfDirty();
  AabbCollect cb;
  b2AABB box;
  box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
  box.upperBound = b2Vec2(center.x + radius, center.y + radius);
  PhysicsWorld::world()->QueryAABB(&cb, box);
  b2CircleShape circle;
  circle.m_p = b2Vec2(center.x, center.y);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  for (b2Fixture* f : cb.found) {
    if (!Accepts(f, layerMask)) continue;
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    // A collider can own several fixtures, such as the pieces of a concave polygon, but is listed
    // once.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    // A chain shape has one child per segment, and touching a single one is enough.
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
      if (b2TestOverlap(&circle, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
  }
  return out;
}

Collider2D* Physics2D::OverlapCircle(const glm::vec2& center, float radius, int layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  // The first match in the order Box2D found them, which need not be the nearest.
  return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsLayers::SetCollides(a, b, !ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !PhysicsLayers::Collides(a, b); }
int Physics2D::GetLayerCollisionMask(int layer) { return static_cast<int>(PhysicsLayers::CollisionMask(layer)); }
void Physics2D::SetLayerCollisionMask(int layer, int mask) {
  PhysicsLayers::SetCollisionMask(layer, static_cast<uint32_t>(mask));
}

// Leaves out the ground body that PhysicsWorld makes for joints tied to the world. Static bodies
// made for colliders without a Rigidbody2D are counted.
int Physics2D::bodyCount() { return PhysicsWorld::hasWorld() ? PhysicsWorld::world()->GetBodyCount() - 1 : 0; }
int Physics2D::contactCount() { return PhysicsWorld::touchingContacts(); }
int Physics2D::stepCount() { return PhysicsWorld::steps(); }

}  // namespace platform
