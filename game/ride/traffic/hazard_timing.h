#pragma once
// How a careful rider times the hazards ahead (the autopilot's judgement). From the rider's
// place and speed and the length of the bike with its trailers, it plays forward what would
// happen if the rider pedalled on, and what if the rider stopped short, against each
// hazard's own forecast of when it closes the lane; then it says: go on, wait, or give it
// everything (a loop ahead, which needs speed).
#include <array>
#include <string>
#include <vector>

namespace game {

class Hazard;

class HazardTiming {
 public:
  // go: ride as you like; wait: let go and stop short; rush: pedal flat out (a loop ahead);
  // push: keep pedalling even though you meant to brake (stopping would leave the bike in
  // a hazard's way, going on gets it through); setOff: go now from a wait and keep pedalling
  // until the whole bike is past `hazard` (the way through was judged from a standstill, and
  // judging again on the move would only make the rider dither).
  enum class Call { go, wait, rush, push, setOff };

  struct Rider {
    float x = 0.0f;       // the rider's body
    float front = 0.0f;   // the bike's nose
    float rear = 0.0f;    // the last trailer's tail
    float speed = 0.0f;   // along the road, units per second
    float slope = 0.0f;   // of the road under the bike (rise per unit, uphill positive)
    bool braking = false; // the rider means to let go this frame (for a drop, or for speed)
    int trailers = 0;     // still hitched
    // The road ahead as the rider sees it: the slope (uphill positive) of each unit of road
    // from the rider's x on, so that a stop judged on a crest counts the drop beyond it.
    // Not known (ahead = 0): the road reads as the slope under the bike all the way.
    static constexpr int kAhead = 24;
    std::array<float, kAhead> slopeAhead{};
    int ahead = 0;  // units of slopeAhead known
    // The slope of the road `d` units ahead of the rider's x.
    float SlopeAt(float d) const;
    // The same bike `d` units further on (d >= 0), with the road ahead read from there.
    void MoveOn(float d);
  };

  // How the bike moves for the forecast: pedalling it gains `accel` up to `topSpeed` on the
  // level (and keeps a higher speed it already has); letting go it skids to a stop, losing
  // an eighth of its speed every physics step.
  struct Model {
    float accel = 8.0f;
    float topSpeed = 5.0f;
    float stepLoss = 0.09f;  // a skid loses 0.125 a step; coasting less
    float step = 0.02f;
    float lookAhead = 16.0f;   // hazards whose reach begins within this of the nose count
    float margin = 0.45f;      // room kept either side of the bike and trailers
    float timeMargin = 0.15f;  // and in time either side of the forecast
    float horizon = 9.0f;      // seconds played forward at most
    float rushBefore = 14.0f;  // a loop this close ahead: full speed
  };
  Model model;

  struct Decision {
    Call call = Call::go;
    const Hazard* hazard = nullptr;  // the hazard the call is about
  };

  // `waiting`: the rider was told to wait last time (and is stopping).
  Decision Decide(const Rider& rider, bool waiting = false) const;
  // Whether pedalling on from here gets the whole bike past every hazard ahead untouched.
  bool ClearToGo(const Rider& rider, const Hazard** blocking = nullptr) const;
  // Whether stopping short now keeps the whole bike out of every hazard's way, with this much
  // room to spare. `toWait`: the stop is a wait of no known length, which may outlast any
  // forecast: then the bike must also come to stand clear of every hazard's reach (no
  // trailer left on a train track while the rider waits for blades further on).
  bool SafeToStop(const Rider& rider, float margin, bool toWait = false) const;

  // The rider's measurements from the scene's bike; false when there is none.
  static bool ReadRider(Rider* out);
  static HazardTiming& instance();

 private:
  bool Blocked(const Rider& r, float t, float offset, float margin) const;
  // Whether the bike standing `offset` units on from the rider is within any hazard's reach.
  bool StandsInReach(const Rider& r, float offset, float margin) const;
  float StepLoss(const Rider& r, float slope) const;
  // How far a skid from `speed` carries the bike when it begins `from` units ahead of the
  // rider's x, over the road it will be on.
  float StopDistance(const Rider& r, float speed, float from) const;
  bool setOff_ = false;           // deciding whether to set off again after a wait
  float extraTimeMargin_ = 0.0f;  // ... and then with this much more time to spare
  float delay_ = 0.0f;            // setting off this many seconds from now (forecasts only)
  // The first moment, up to `within` seconds from now, at which a rider standing here could
  // set off and get the whole bike past `hazards`; negative if there is none.
  float SetOffDelay(const std::vector<const Hazard*>& hazards, const Rider& r, float within) const;
  bool ClearOf(const std::vector<const Hazard*>& hazards, const Rider& r, const Hazard** blocking) const;
};

}  // namespace game
