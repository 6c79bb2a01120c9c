#include "platform/physics/cast_index.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Pieces wider than this (long flat boxes, big areas) are few; keeping them apart keeps the
// bisection's window as narrow as the road's pieces.
constexpr float kWide = 8.0f;

bool Overlaps(const b2AABB& a, const b2AABB& b) {
  return !(b.lowerBound.x > a.upperBound.x || b.lowerBound.y > a.upperBound.y || a.lowerBound.x > b.upperBound.x ||
           a.lowerBound.y > b.upperBound.y);
}

// One candidate, as Box2D's broad phase hands it to b2World's ray callback. Returns false
// when the callback asked to stop.
bool Offer(b2RayCastCallback* callback, b2Fixture* f, int child, const b2Vec2& p1, const b2Vec2& p2,
           float& maxFraction) {
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = maxFraction;
  b2RayCastOutput output;
  if (!f->RayCast(&output, input, child)) return true;
  float fraction = output.fraction;
  b2Vec2 point = (1.0f - fraction) * p1 + fraction * p2;
  float value = callback->ReportFixture(f, point, output.normal, fraction);
  if (value == 0.0f) return false;
  if (value > 0.0f) maxFraction = value;
  return true;
}

}  // namespace

bool CastIndex::Moved(const b2Body* body) const {
  return std::find(moved_.begin(), moved_.end(), body) != moved_.end();
}

void CastIndex::NoteMoved(b2Body* body) {
  if (!body || body->GetType() != b2_staticBody || Moved(body)) return;
  moved_.push_back(body);
  valid_ = false;
}

void CastIndex::Forget(b2Body* body) {
  moved_.erase(std::remove(moved_.begin(), moved_.end(), body), moved_.end());
  valid_ = false;
}

void CastIndex::Clear() {
  moved_.clear();
  narrow_.clear();
  wide_.clear();
  builtFor_ = nullptr;
  valid_ = false;
}

void CastIndex::Rebuild(b2World* world) {
  narrow_.clear();
  wide_.clear();
  moving_.clear();
  narrowWidth_ = 0.0f;
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;  // out of the broad phase: casts do not see it
    const bool still = b->GetType() == b2_staticBody && !Moved(b);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        // A moving fixture's box is read afresh at each cast (the step keeps it around the shape).
        Entry e{still ? f->GetAABB(child) : b2AABB{}, f, child};
        float width = e.box.upperBound.x - e.box.lowerBound.x;
        if (!still) {
          moving_.push_back(e);
        } else if (width > kWide) {
          wide_.push_back(e);
        } else {
          narrow_.push_back(e);
          narrowWidth_ = std::max(narrowWidth_, width);
        }
      }
  }
  std::stable_sort(narrow_.begin(), narrow_.end(),
                   [](const Entry& a, const Entry& b) { return a.box.lowerBound.x < b.box.lowerBound.x; });
  builtFor_ = world;
  valid_ = true;
}

void CastIndex::RayCast(b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) {
  if (!(std::abs(p2.x - p1.x) <= kMaxSpanX)) {
    world->RayCast(callback, p1, p2);
    return;
  }
  if (!valid_ || builtFor_ != world) Rebuild(world);
  // The ray's box, with a margin: candidates are only screened here, the shapes decide.
  b2AABB ray;
  const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
  ray.lowerBound = b2Min(p1, p2) - margin;
  ray.upperBound = b2Max(p1, p2) + margin;
  float maxFraction = 1.0f;

  auto first = std::lower_bound(narrow_.begin(), narrow_.end(), ray.lowerBound.x - narrowWidth_,
                                [](const Entry& e, float x) { return e.box.lowerBound.x < x; });
  for (auto it = first; it != narrow_.end() && it->box.lowerBound.x <= ray.upperBound.x; ++it)
    if (Overlaps(it->box, ray) && !Offer(callback, it->fixture, it->child, p1, p2, maxFraction)) return;
  for (const Entry& e : wide_)
    if (Overlaps(e.box, ray) && !Offer(callback, e.fixture, e.child, p1, p2, maxFraction)) return;
  for (const Entry& e : moving_)
    if (Overlaps(e.fixture->GetAABB(e.child), ray) && !Offer(callback, e.fixture, e.child, p1, p2, maxFraction))
      return;
}

}  // namespace platform
