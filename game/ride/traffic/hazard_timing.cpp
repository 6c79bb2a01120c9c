#include "game/ride/traffic/hazard_timing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ride/controller/ride_view.h"
#include "game/ride/traffic/hazard.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {
namespace {

constexpr float kDt = 0.05f;  // forecast resolution
constexpr float kDelayStep = 0.05f;  // moments to set off from a standstill, tried this far apart
constexpr float kGapWithin = 6.0f;  // a gap this soon is worth waiting for
constexpr float kStandstill = 0.3f;  // slower than this (units per second) the bike stands

std::vector<const Hazard*> Relevant(const HazardTiming::Rider& r, const HazardTiming::Model& m, bool trailerOnes = true) {
  std::vector<const Hazard*> out;
  for (const Hazard* h : Hazard::All())
    if (h->speedNeeded() <= 0.0f && h->reachTo() > r.rear - m.margin && h->reachFrom() < r.front + m.lookAhead &&
        (trailerOnes || h->harmsRider()))
      out.push_back(h);
  return out;
}

}  // namespace

HazardTiming& HazardTiming::instance() {
  static HazardTiming t;
  return t;
}

bool HazardTiming::Blocked(const Rider& r, float t, float offset, float margin) const {
  float x0 = r.rear + offset - margin, x1 = r.front + offset + margin;
  for (const Hazard* h : Relevant(r, model)) {
    float to = h->harmsRider() ? x1 : r.x - 0.3f + offset;  // some only catch the trailers
    for (float dt : {-model.timeMargin, 0.0f, model.timeMargin})
      if (h->Blocks(std::max(0.0f, t + dt), x0, to)) return true;
  }
  return false;
}

bool HazardTiming::StandsInReach(const Rider& r, float offset, float margin) const {
  float x0 = r.rear + offset - margin, x1 = r.front + offset + margin;
  for (const Hazard* h : Relevant(r, model)) {
    float to = h->harmsRider() ? x1 : r.x - 0.3f + offset;  // the bike may stand under blades
    if (to >= h->reachFrom() && x0 <= h->reachTo()) return true;
  }
  return false;
}

bool HazardTiming::ClearToGo(const Rider& r, const Hazard** blocking) const {
  if (ClearOf(Relevant(r, model), r, blocking)) return true;
  // Something that only catches trailers and leaves no gap the whole bike fits through (a
  // long load under fast blades) costs pizzas, not the ride: rather that than wait for ever.
  // Where a gap comes for a rider waiting just short of it, it is worth waiting for. Once
  // stopping for it, that is judged where the bike stands still, not on the way there.
  if (blocking && *blocking && !(*blocking)->harmsRider()) {
    const Hazard& h = **blocking;
    if (setOff_ && r.speed >= kStandstill) return false;
    Rider there = r;
    if (!setOff_) {
      // The trailers catch; the bike itself may stand under it.
      const float ahead = std::max(0.0f, h.reachFrom() - model.margin - (r.x - 0.3f));
      there.MoveOn(ahead);
    }
    if (SetOffDelay({&h}, there, kGapWithin) < 0.0f) return ClearOf(Relevant(r, model, false), r, blocking);
  }
  return false;
}

float HazardTiming::SetOffDelay(const std::vector<const Hazard*>& hazards, const Rider& r, float within) const {
  // A rider standing here, setting off at some moment of the coming seconds, with the plain
  // margins: a standing bike has no skid to spoil by trying.
  HazardTiming later = *this;
  later.setOff_ = true;
  later.extraTimeMargin_ = 0.0f;
  Rider still = r;
  still.speed = 0.0f;
  for (later.delay_ = 0.0f; later.delay_ <= within; later.delay_ += kDelayStep)
    if (later.ClearOf(hazards, still, nullptr)) return later.delay_;
  return -1.0f;
}

bool HazardTiming::ClearOf(const std::vector<const Hazard*>& hazards, const Rider& r, const Hazard** blocking) const {
  if (hazards.empty()) return true;
  // The bike's speed is never quite what the model says (hills, the load, the wind of a
  // skid): play a slow and a fast rider forward and keep clear of both and all between.
  float v0 = std::max(r.speed, 0.0f);
  float vSlow = v0, vFast = v0, dSlow = 0.0f, dFast = 0.0f;
  const float slowTop = model.topSpeed * 0.85f, fastTop = std::max(v0, model.topSpeed * 1.12f);
  for (float t = 0.0f; t <= model.horizon; t += kDt) {
    float x0 = r.rear + dSlow - model.margin, x1 = r.front + dFast + model.margin;
    for (const Hazard* h : hazards) {
      // Some only catch the trailers: then only the trailers' stretch counts.
      float from = x0, to = h->harmsRider() ? x1 : r.x - 0.3f + dFast;
      const float margin = model.timeMargin + extraTimeMargin_;
      for (float dt : {-margin, 0.0f, margin})
        if (h->Blocks(std::max(0.0f, t + dt + delay_), from, to)) {
          if (blocking) *blocking = h;
          return false;
        }
    }
    // Through, once the whole bike is past every hazard it could not stop short of any more;
    // those further on are decided when they come. Setting off from a wait, it must see its
    // way through everything close by first, or it creeps up to the hazard.
    float stop = StopDistance(r, vFast, r.front - r.x + dFast) + 2.0f * model.margin + (setOff_ ? 6.0f : 0.0f);
    bool through = true;
    for (const Hazard* h : hazards)
      if (h->reachFrom() < x1 + stop && x0 < h->reachTo()) through = false;
    if (through) return true;
    if (vSlow < slowTop) vSlow = std::min(vSlow + model.accel * 0.6f * kDt, slowTop);
    if (vFast < fastTop) vFast = std::min(vFast + model.accel * 1.2f * kDt, fastTop);
    dSlow += vSlow * kDt;
    dFast += vFast * kDt;
  }
  return false;  // not through within the horizon: too slow to count on
}

void HazardTiming::Rider::MoveOn(float d) {
  x += d;
  front += d;
  rear += d;
  // The road ahead moves with it: what was d units on is now under the bike.
  const int skip = static_cast<int>(std::floor(std::max(0.0f, d)));
  if (skip >= ahead) {
    ahead = 0;
    return;
  }
  for (int i = skip; i < ahead; ++i) slopeAhead[static_cast<size_t>(i - skip)] = slopeAhead[static_cast<size_t>(i)];
  ahead -= skip;
  slope = slopeAhead[0];
}

float HazardTiming::Rider::SlopeAt(float d) const {
  if (ahead <= 0) return slope;
  const int i = std::clamp(static_cast<int>(std::floor(d)), 0, ahead - 1);
  // Under the bike the wheels' own reading counts too: the worse of the two.
  return d < 1.0f ? std::min(slope, slopeAhead[0]) : slopeAhead[static_cast<size_t>(i)];
}

float HazardTiming::StepLoss(const Rider& r, float slope) const {
  // Loaded trailers push on: the skid only holds the bike's wheels. Downhill the bike stops
  // worse still; steep enough, it does not stop at all.
  return model.stepLoss / (1.0f + 0.75f * static_cast<float>(r.trailers)) *
         std::clamp(1.0f - 2.5f * std::max(0.0f, -slope), 0.0f, 1.0f);
}

float HazardTiming::StopDistance(const Rider& r, float speed, float from) const {
  // A skid loses a share of the speed every step: it carries speed x step / loss. Over the
  // road it crosses, the worst slope counts: a crest with a drop beyond it stops the bike no
  // better than the drop does.
  auto carry = [&](float slope) {
    const float loss = StepLoss(r, slope);
    return loss > 0.0f ? std::max(speed, 0.0f) * model.step / loss : 1e9f;
  };
  // A little past where the stop would end, too: the call is made once a frame, and the last
  // frame at which a stop short of a drop would still work must not be missed.
  const float flat = carry(r.SlopeAt(from)), slack = 1.5f;
  float worst = r.SlopeAt(from);
  const float end = std::min(flat + slack, 64.0f);
  for (float d = 1.0f; d < end + 1.0f; d += 1.0f) worst = std::min(worst, r.SlopeAt(from + std::min(d, end)));
  return carry(worst);
}

bool HazardTiming::SafeToStop(const Rider& r, float margin, bool toWait) const {
  // Where the stop ends: the speed falls by the skid's loss every physics step, by the slope
  // of the road the bike is on at that step (coasting up a climb is slower, which the margin
  // covers).
  float v = std::max(r.speed, 0.0f), d = 0.0f, carried = 0.0f;
  for (float t = 0.0f; t <= model.horizon; t += kDt) {
    if (Blocked(r, t, d, margin)) return false;
    for (carried += kDt; carried >= model.step; carried -= model.step) {
      const float loss = StepLoss(r, r.SlopeAt(r.front - r.x + d));
      d += v * model.step;
      v *= 1.0f - loss;
    }
  }
  return !toWait || !StandsInReach(r, d, margin);
}

HazardTiming::Decision HazardTiming::Decide(const Rider& r, bool waiting) const {
  Decision out;
  for (const Hazard* h : Hazard::All())
    if (h->speedNeeded() > 0.0f && h->reachFrom() - r.front < model.rushBefore && r.x < h->reachTo() + 0.5f) {
      out.call = Call::rush;
      out.hazard = h;
      return out;
    }
  const Hazard* blocking = nullptr;
  if (r.braking) {
    // Braking changes when the bike gets there: fine if it stays out of the way (still
    // waiting, if it was), else carry on through if that is clear.
    if (SafeToStop(r, model.margin)) {
      if (waiting) out.call = Call::wait;
      return out;
    }
    if (ClearToGo(r, &blocking)) out.call = Call::push;
    out.hazard = blocking;
    return out;
  }
  // Having stopped to wait, start again only with time to spare, or the rider dithers
  // (every press ends the skid).
  HazardTiming strict = *this;
  if (waiting) {
    strict.extraTimeMargin_ = 0.25f;
    strict.setOff_ = true;
  }
  if (strict.ClearToGo(r, &blocking)) return out;
  out.hazard = blocking;
  // Standing still for what only catches trailers, though, it goes the moment the way
  // through opens: the gap a long load needs under turning blades is seldom wider than that.
  if (waiting && r.speed < kStandstill && blocking && !blocking->harmsRider() &&
      SetOffDelay(Relevant(r, model), r, 0.0f) == 0.0f) {
    out.call = Call::setOff;
    return out;
  }
  // Wait short of it if the bike can stop out of harm's way. For what only costs pizzas, not
  // on a steep climb, where a loaded bike may not get going again. Otherwise press on.
  bool deadly = blocking && blocking->harmsRider();
  // Once stopping, keep stopping: starting again from a crawl lands right in the way (and,
  // for what catches trailers, pressing on and braking by turns does not get them through).
  // But a wait lasts as long as it lasts: look again all the while, with no margin (the
  // stop was judged with one), in case where the bike stands turns out to be in the way of
  // something else after all (a train coming while it waits for blades). Then move on.
  // Moving on into something that kills is worse than anything standing can cost: then the
  // rider stays put.
  if (waiting) {
    const bool stay = SafeToStop(r, 0.0f, true);
    if (!stay && ClearToGo(r, &blocking)) return out;
    if (stay || deadly) {
      out.call = Call::wait;
      return out;
    }
  }
  if ((deadly || r.slope < 0.2f) && SafeToStop(r, model.margin)) {
    // Where the bike would stand must be clear of every hazard for as long as the wait
    // takes. For what only catches trailers a later stop, with the bike under it, still
    // works: ride on and stop there. For what kills, a stop here is still better than
    // riding into it, and the wait keeps looking (above).
    if (deadly || SafeToStop(r, model.margin, true)) out.call = Call::wait;
  }
  return out;
}

bool HazardTiming::ReadRider(Rider* out) {
  Bike* bike = Bike::instance.get();
  RideView& view = RideView::current();
  if (!bike || !view.exists()) return false;
  out->x = view.riderPosition().x;
  out->trailers = 0;
  out->speed = view.frameVelocity().x;
  float front = out->x, rear = out->x;
  for (platform::Rigidbody2D* b : {bike->bikePhysics.frontWheel.get(), bike->bikePhysics.backWheel.get()})
    if (b) {
      front = std::max(front, b->position().x + 0.25f);
      rear = std::min(rear, b->position().x - 0.25f);
    }
  // Nearest first. Unused trailers stay behind, hidden; a crushed one is left lying on the
  // road, and so are those it was pulling.
  for (auto& ref : bike->trailers) {
    Trailer* t = ref.get();
    if (!t || !t->gameObject()->activeInHierarchy() || t->crushed()) break;
    ++out->trailers;
    if (platform::Rigidbody2D* frame = t->trailerPhysics.frame.get())
      rear = std::min(rear, frame->position().x - (t->isBig() ? 0.9f : 0.4f));
  }
  out->front = front;
  out->rear = rear;
  platform::Rigidbody2D *f = bike->bikePhysics.frontWheel.get(), *b = bike->bikePhysics.backWheel.get();
  if (f && b && f->position().x - b->position().x > 0.1f)
    out->slope = (f->position().y - b->position().y) / (f->position().x - b->position().x);
  return true;
}

}  // namespace game
