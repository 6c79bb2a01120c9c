#include "game/ride/controller/autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/data/orders.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/controller/ride_view.h"
#include "game/ride/traffic/hazard.h"
#include "game/ride/traffic/hazard_timing.h"
#include "platform/core/core.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "zenn/transition.h"

namespace game {
namespace {

int& Hook() {
  static int id = 0;
  return id;
}

glm::vec2 PedalPoint() {
  // Middle of the lower quarter: well inside the pedal half on any screen shape.
  return {platform::Screen::width() * 0.5f, platform::Screen::height() * 0.25f};
}

}  // namespace

Autopilot& Autopilot::instance() {
  static Autopilot a;
  return a;
}

bool Autopilot::installed() { return Hook() != 0; }

void Autopilot::Install() {
  if (Hook()) return;
  Hook() = platform::Engine::AddHook(platform::Engine::Hook::PreFrame, [] { instance().Frame(); });
}

void Autopilot::Uninstall() {
  if (!Hook()) return;
  platform::Engine::RemoveHook(Hook());
  Hook() = 0;
  Autopilot& a = instance();
  if (a.holding_) platform::Input::FeedPointerUp(PedalPoint());
  a.holding_ = false;
  a.braking_ = false;
  // The next run starts with a plain rider.
  a.lastController_ = nullptr;
  a.lastOrder_ = nullptr;
  a.attempt_ = 0;
  a.holdOff_ = 0.0f;
  a.setOffUntil_ = -1e9f;
  a.settings = Settings{};
  HazardTiming::instance().model = HazardTiming::Model{};
}

Autopilot::Ahead Autopilot::Scan(const glm::vec3& rider) const {
  Ahead a;
  int road = platform::LayerMask::GetMask("Road");
  if (road == 0) road = platform::LayerMask::DefaultRaycastLayers;
  auto groundAt = [&](float x, float& y) {
    auto hit = platform::Physics2D::Raycast({x, rider.y + 30.0f}, {0.0f, -1.0f}, 80.0f, road);
    if (!hit) return false;
    y = hit.point.y;
    return true;
  };
  float prevY = 0.0f, startY = 0.0f;
  if (!groundAt(rider.x, startY)) return a;
  prevY = startY;
  float lowest = startY;
  for (float d = settings.probeSpacing; d <= settings.lookAhead + 1e-3f; d += settings.probeSpacing) {
    float y;
    if (!groundAt(rider.x + d, y)) continue;
    a.steepestSlope = std::max(a.steepestSlope, (prevY - y) / settings.probeSpacing);
    lowest = std::min(lowest, y);
    prevY = y;
  }
  a.drop = startY - lowest;
  // Further on, one unit at a time, up to the first place with no road under it.
  a.fromX = rider.x;
  float last = startY;
  for (int i = 0; i < HazardTiming::Rider::kAhead; ++i) {
    float y;
    if (!groundAt(rider.x + static_cast<float>(i + 1), y)) break;
    a.slopes[static_cast<size_t>(i)] = y - last;
    last = y;
    a.units = i + 1;
  }
  return a;
}

bool Autopilot::Decide(const glm::vec3&, const glm::vec2& velocity, const Ahead& ahead) {
  float speed = velocity.x;
  bool dropAhead = ahead.steepestSlope > settings.steepDrop && ahead.drop > settings.minDrop;
  if (braking_) {
    // A skid lasts until the next press: keep off until slow, unless the road is clear again.
    if (speed < settings.resumeSpeed || (!dropAhead && speed < settings.cruiseSpeed - 1.5f)) braking_ = false;
  } else if (speed > settings.cruiseSpeed || (dropAhead && speed > settings.dropSpeed)) {
    braking_ = true;
  }
  return !braking_;
}

void Autopilot::Frame() {
  RideView& ride = RideView::current();
  // Once at the customer the ride is over: the finger lets go, so the receipt's screen gets
  // a free pointer.
  GameController* controller = GameController::instance.get();
  // A press while the scene's cover is still lifting would land on the cover (the UI) and
  // never pedal: wait for it to go (a transition with no cover left covers nothing).
  bool riding = controller && !controller->receiptShown() && ride.exists() && !ride.dead() &&
                platform::Time::timeScale() > 0.0f && !(Zenn::Transition::transitioning && Zenn::Transition::canvas);
  bool hold = false;
  // Each ride of the same order again (after a crash) sets off a moment later than the one
  // before, so the traffic is met at another point of its cycle instead of the same crash
  // playing over and over.
  if (controller && controller != lastController_) {
    lastController_ = controller;
    const void* order = Orders::currentOrder.get();
    attempt_ = order == lastOrder_ ? attempt_ + 1 : 0;
    lastOrder_ = order;
    holdOff_ = kRetryDelay * static_cast<float>(attempt_ % 5) + startDelay;
    setOffUntil_ = -1e9f;
    // ... and, having crashed, keeps more room round the traffic.
    HazardTiming::Model& m = HazardTiming::instance().model;
    const HazardTiming::Model plain;
    const float care = static_cast<float>(std::min(attempt_, 4));
    m.margin = plain.margin + 0.25f * care;
    m.timeMargin = plain.timeMargin + 0.2f * care;
    m.lookAhead = plain.lookAhead + 2.0f * care;
    const Settings steady;
    settings.cruiseSpeed = steady.cruiseSpeed - 0.6f * care;
    settings.dropSpeed = steady.dropSpeed - 0.4f * care;
  }
  if (riding && holdOff_ > 0.0f) {
    holdOff_ -= platform::Time::unscaledDeltaTime();
    riding = false;
  }
  if (riding) {
    glm::vec3 rider = ride.riderPosition();
    if (--framesToScan_ <= 0) {
      ahead_ = Scan(rider);
      framesToScan_ = settings.scanEvery;
    }
    hold = Decide(rider, ride.frameVelocity(), ahead_);
    // The traffic comes first: wait for a crossing to clear, or go all out for a loop.
    HazardTiming::Rider r;
    if (HazardTiming::ReadRider(&r)) {
      r.braking = !hold;
      // The road ahead from the last scan, moved on to where the rider is now.
      const int skip = static_cast<int>(std::floor(std::max(0.0f, r.x - ahead_.fromX)));
      for (int i = skip; i < ahead_.units; ++i) r.slopeAhead[static_cast<size_t>(i - skip)] = ahead_.slopes[static_cast<size_t>(i)];
      r.ahead = std::max(0, ahead_.units - skip);
      if (r.rear < setOffUntil_) {
        lastCall_ = HazardTiming::Call::setOff;
      } else {
        HazardTiming::Decision d = HazardTiming::instance().Decide(r, lastCall_ == HazardTiming::Call::wait);
        lastCall_ = d.call;
        setOffUntil_ = d.call == HazardTiming::Call::setOff && d.hazard
                           ? d.hazard->reachTo() + HazardTiming::instance().model.margin
                           : -1e9f;
      }
      if (lastCall_ == HazardTiming::Call::wait) hold = false;
      if (lastCall_ == HazardTiming::Call::rush || lastCall_ == HazardTiming::Call::push ||
          lastCall_ == HazardTiming::Call::setOff) {
        hold = true;
        braking_ = false;
      }
    }
  } else {
    braking_ = false;
    framesToScan_ = 0;
  }
  // The pointer is shared: a scripted tap or a player's click lets go of the autopilot's press
  // too. Press again then, instead of pedalling with a finger that is no longer down.
  const bool pressed = holding_ && (pressedFrames_ < 2 || platform::Input::GetMouseButton(0));
  if (hold && !pressed) {
    platform::Input::FeedPointerDown(PedalPoint());
    pressedFrames_ = 0;
  } else if (!hold && holding_) {
    platform::Input::FeedPointerUp(PedalPoint());
  }
  ++pressedFrames_;
  holding_ = hold;
}

}  // namespace game
