#pragma once
// Inside platform/physics: ray casts answered without walking Box2D's broad-phase tree.
//
// The ride casts a few hundred rays a second (shadows, the wheels' ground test, the
// autopilot's look ahead), almost all straight down. In Box2D's tree every one of them
// descends past the vehicle's moving boxes, which sit right where the rays start, and
// costs thousands of instructions. Here the fixtures of bodies that never move (the road)
// are kept sorted along x, so a ray finds the few pieces it spans by bisection; the
// fixtures of everything else, and of static bodies that have been moved once, are
// screened one by one by their broad-phase boxes (there are a few dozen).
//
// The answer is Box2D's own: every candidate goes through b2Fixture::RayCast with the
// same input and the callback receives the same fixture, point, normal and fraction as
// from b2World::RayCast. Only the order in which candidates are offered differs, which
// matters for a callback that keeps the last of two hits at exactly the same fraction.
#include <box2d/box2d.h>

#include <vector>

namespace platform {

class CastIndex {
 public:
  // A fixture was made or destroyed, a body enabled or disabled or its type changed: the
  // lists are remade at the next cast.
  void Invalidate() { valid_ = false; }
  // A static body was placed somewhere else: from now on it is tried with the moving ones.
  void NoteMoved(b2Body* body);
  // The body is about to be destroyed.
  void Forget(b2Body* body);
  // A new world: nothing of the old one is kept.
  void Clear();

  // Casts from p1 to p2 like b2World::RayCast. Rays reaching far along x (where the sorted
  // list would offer most of the road) go to Box2D.
  void RayCast(b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2);

  // Longest reach along x answered here.
  static constexpr float kMaxSpanX = 32.0f;

 private:
  struct Entry {
    b2AABB box;
    b2Fixture* fixture;
    int child;
  };
  void Rebuild(b2World* world);
  bool Moved(const b2Body* body) const;

  b2World* builtFor_ = nullptr;
  bool valid_ = false;
  std::vector<Entry> narrow_;  // by lowerBound.x
  std::vector<Entry> wide_;    // wider than kWide: tried one by one
  std::vector<Entry> moving_;  // of bodies that move, and of static ones moved by hand
  float narrowWidth_ = 0.0f;   // widest of narrow_
  std::vector<b2Body*> moved_;
};

}  // namespace platform
