#pragma once
// A simple rider for demos, soak runs and benchmarks (--autopilot). It plays with the same
// one finger a player has: it holds the lower half of the screen to pedal and lets go to
// brake, before steep drops (found by casting rays down onto the road ahead) and whenever
// the bike is faster than it likes; once slow enough it presses again. It times the
// traffic as a careful rider would (HazardTiming): it waits short of a crossing that will
// close as it passes, pedals flat out into a loop, and, set off from a wait for blades that
// only catch trailers, pedals on until the whole bike is past them.
#include <array>
#include <glm/glm.hpp>

#include "game/ride/traffic/hazard_timing.h"

namespace game {

class Autopilot {
 public:
  struct Settings {
    float cruiseSpeed = 6.5f;      // lets go above this
    float dropSpeed = 3.5f;        // ... or above this with a steep drop ahead
    float resumeSpeed = 2.5f;      // presses again once slower than this (after braking)
    float lookAhead = 7.0f;        // how far ahead (units) the road is scanned
    float probeSpacing = 0.5f;
    int scanEvery = 4;             // frames between scans (the road ahead changes slowly)
    float steepDrop = 0.45f;       // a drop steeper than this slope (height per unit) needs braking
    float minDrop = 0.8f;          // and at least this deep overall
  };
  Settings settings;
  // Seconds the rider waits at the start line of every ride before pedalling, so that soak
  // runs meet the traffic at other points of its cycle (the game leaves it 0).
  float startDelay = 0.0f;

  // What the rider sees of the road ahead: the steepest downward slope within lookAhead, and
  // the depth of the drop; nothing found reads as flat.
  struct Ahead {
    float steepestSlope = 0.0f;  // positive: falling away
    float drop = 0.0f;
    // The slope (uphill positive) of each unit of road from `fromX` on, for the traffic's
    // stopping judgement; `units` of them were found.
    float fromX = 0.0f;
    std::array<float, HazardTiming::Rider::kAhead> slopes{};
    int units = 0;
  };

  // The one autopilot of the run; Install hooks it into the frame loop (idempotent).
  static Autopilot& instance();
  static void Install();
  // Takes the autopilot out of the frame loop again, letting go of the pedal (tests).
  static void Uninstall();
  static bool installed();

  // Decides this frame's finger: true holds the pedal area.
  bool Decide(const glm::vec3& rider, const glm::vec2& velocity, const Ahead& ahead);
  // Scans the road ahead of x by casting rays down onto the road layer.
  Ahead Scan(const glm::vec3& rider) const;
  bool holding() const { return holding_; }
  // What the traffic asked for this frame.
  HazardTiming::Call lastCall() const { return lastCall_; }

 private:
  void Frame();
  bool holding_ = false;
  int pressedFrames_ = 0;  // frames since the last press was fed (it lands at the next frame's start)
  bool braking_ = false;
  Ahead ahead_;
  int framesToScan_ = 0;
  HazardTiming::Call lastCall_ = HazardTiming::Call::go;
  // Rides of the same order in a row (crashes), for a later start each time.
  static constexpr float kRetryDelay = 0.6f;
  const void* lastController_ = nullptr;
  const void* lastOrder_ = nullptr;
  int attempt_ = 0;
  float holdOff_ = 0.0f;  // seconds still to wait at the start line
  // Set off from a wait: pedal on until the bike's tail is past this x (none: below -1e8).
  float setOffUntil_ = -1e9f;
};

}  // namespace game
