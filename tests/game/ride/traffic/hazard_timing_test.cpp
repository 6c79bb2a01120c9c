// The autopilot's judgement of the traffic: what it calls against a lane that closes at a
// known time, and whole rides over the set pieces that need timing, which must arrive.
#include <gtest/gtest.h>

#include "game/ride/controller/autopilot.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/traffic/crush.h"
#include "game/ride/traffic/hazard.h"
#include "game/ride/traffic/hazard_timing.h"
#include "support/ride_harness.h"

namespace {

using game::HazardTiming;
using Call = HazardTiming::Call;

// A stretch of lane closed between two times from now.
class Gate : public game::Hazard {
 public:
  Gate(float x0, float x1, float closes, float opens, bool harms = true)
      : x0_(x0), x1_(x1), closes_(closes), opens_(opens), harms_(harms) {
    RegisterHazard();
  }
  const char* hazardKind() const override { return "gate"; }
  float reachFrom() const override { return x0_; }
  float reachTo() const override { return x1_; }
  bool Blocks(float t, float a, float b) const override { return b >= x0_ && a <= x1_ && t >= closes_ && t < opens_; }
  bool harmsRider() const override { return harms_; }

 private:
  float x0_, x1_, closes_, opens_;
  bool harms_;
};

HazardTiming::Rider At(float x, float speed, int trailers = 1) {
  HazardTiming::Rider r;
  r.x = x;
  r.front = x + 0.6f;
  r.rear = x - 0.6f - 1.2f * trailers;
  r.speed = speed;
  r.trailers = trailers;
  return r;
}

TEST(HazardTimingCalls, GoesWhileItCanStillStopWaitsAtTheLastSafeMomentAndPressesOnWhenTooLate) {
  // A gate from x 9 to 10.5; the bike (one trailer) at 5 units per second stops in about 2.
  struct Case {
    const char* what;
    float riderX, speed;
    float closes, opens;
    bool waiting;
    Call call;
  } cases[] = {
      {"it closes long after the bike is through", 5.2f, 5, 6, 8, false, Call::go},
      {"it closes as the bike gets there, but the bike can stop later", 0, 5, 1.5f, 4, false, Call::go},
      {"it closes as the bike gets there, last moment to stop", 5.2f, 5, 1.0f, 4, false, Call::wait},
      {"just closed, the bike too close to stop", 6.8f, 5, 0.2f, 2, false, Call::go},
      {"it opens before the bike gets there", 3.0f, 5, 0, 0.3f, false, Call::go},
      {"waiting short of it while it is closed", 6.0f, 0, 0, 2, true, Call::wait},
      {"waiting, and it opens now for long enough", 6.0f, 0, 0, 0.05f, true, Call::go},
  };
  for (const auto& c : cases) {
    Gate gate(9.0f, 10.5f, c.closes, c.opens);
    EXPECT_EQ(HazardTiming::instance().Decide(At(c.riderX, c.speed), c.waiting).call, c.call) << c.what;
  }
}

TEST(HazardTimingCalls, OnACrestItCountsTheDropBeyondWhereTheStopWouldHaveToBe) {
  // The gate (x 9 to 10.5) closes as the bike would get there. On the level the bike can
  // still stop later, so it rides on; with the road falling away steeply from 4 units ahead
  // a later stop would be on the drop, where a skid does not hold the bike: stop now.
  struct Case {
    const char* what;
    float dropFrom;  // units ahead of the rider where the road falls away; < 0: level
    Call call;
  } cases[] = {
      {"level all the way", -1.0f, Call::go},
      {"a drop from 4 units ahead", 4.0f, Call::wait},
      {"a drop beyond the gate changes nothing", 12.0f, Call::go},
  };
  for (const auto& c : cases) {
    Gate gate(9.0f, 10.5f, 1.5f, 4.0f);
    HazardTiming::Rider r = At(0.0f, 5.0f);
    r.ahead = HazardTiming::Rider::kAhead;
    for (int i = 0; i < r.ahead; ++i)
      r.slopeAhead[static_cast<size_t>(i)] = c.dropFrom >= 0.0f && static_cast<float>(i) >= c.dropFrom ? -0.5f : 0.0f;
    EXPECT_EQ(HazardTiming::instance().Decide(r).call, c.call) << c.what;
  }
}

TEST(HazardTimingCalls, WhatOnlyCatchesTrailersNeverHoldsTheRiderForEver) {
  // Closed for good over the trailers' height: the bike cannot time it, so it goes.
  {
    Gate gate(7.0f, 8.5f, 0.0f, 1e9f, /*harms=*/false);
    EXPECT_EQ(HazardTiming::instance().Decide(At(4.5f, 5)).call, Call::go);
  }
  Gate deadly(7.0f, 8.5f, 0.0f, 1e9f);
  EXPECT_EQ(HazardTiming::instance().Decide(At(3.5f, 5)).call, Call::wait) << "but what kills, it waits for";
}

TEST(HazardTimingCalls, ForWhatOnlyCatchesTrailersItWaitsForAGapAndSetsOffFromAStandstillWhenItComes) {
  // Trailers only are caught between x 7 and 8.5; the bike (one trailer) rides at x 4 or
  // stands at x 6.
  struct Case {
    const char* what;
    float speed;
    bool waiting;
    float closes, opens;
    Call call;
  } cases[] = {
      {"on its way, a gap comes: it stops short to wait for it", 5, false, 0, 2, Call::wait},
      {"standing, the gap is two seconds off", 0, true, 0, 2, Call::wait},
      // Too soon to set off with time to spare, but a standing bike cannot dither.
      {"standing, it opens before the trailers get there", 0, true, 0, 0.3f, Call::setOff},
      {"standing, and no gap ever comes: it goes and loses the trailer", 0, true, 0, 1e9f, Call::go},
  };
  for (const auto& c : cases) {
    Gate gate(7.0f, 8.5f, c.closes, c.opens, /*harms=*/false);
    HazardTiming::Rider r = At(c.speed > 0 ? 4.0f : 6.0f, c.speed);
    auto d = HazardTiming::instance().Decide(r, c.waiting);
    EXPECT_EQ(d.call, c.call) << c.what;
    if (d.call == Call::setOff) {
      EXPECT_EQ(d.hazard, &gate) << "the autopilot pedals on until past it";
    }
  }
}

TEST(HazardTimingCalls, AWaitIsNeverSpentInAnotherHazardsReachAndIsLookedAtAgainWhileItLasts) {
  // Blades catch trailers between x 7 and 8.5 (a gap in 2 s). Another hazard, a track, may lie
  // where the bike stops or stands: however far off its train is, a wait may outlast any
  // forecast, so the trailer must not be left on it. Riding at x 4 the stop ends with the
  // trailer about x 4.1 to 5.3; standing at x 6 it is on x 4.2 to 5.4.
  struct Case {
    const char* what;
    float speed;
    bool waiting;
    float trackFrom, trainIn;  // the track (one unit wide) and when its train comes
    bool bladesKill;           // the hazard ahead is one that kills (a crossing car)
    Call call;
  } cases[] = {
      {"the stop would end on a track: ride on and stop under the blades", 5, false, 4.0f, 30.0f, false, Call::go},
      {"the stop ends clear of the track", 5, false, 1.0f, 30.0f, false, Call::wait},
      {"standing on a track whose train comes: move on", 0, true, 4.0f, 3.0f, false, Call::go},
      {"standing clear of the track as its train comes", 0, true, 1.0f, 3.0f, false, Call::wait},
      // Riding on into what kills would be certain: the rider stays (and goes once it opens).
      {"standing on the track, but what is ahead kills", 0, true, 4.0f, 3.0f, true, Call::wait},
  };
  for (const auto& c : cases) {
    Gate blades(7.0f, 8.5f, 0.0f, 2.0f, c.bladesKill);
    Gate track(c.trackFrom, c.trackFrom + 1.0f, c.trainIn, c.trainIn + 2.0f);
    HazardTiming::Rider r = At(c.speed > 0 ? 4.0f : 6.0f, c.speed);
    EXPECT_EQ(HazardTiming::instance().Decide(r, c.waiting).call, c.call) << c.what;
  }
}

// Whole rides by the autopilot over the roads whose set pieces need timing, with lids and a
// full load: each arrives, with no crash and every trailer whole.
TEST(HazardTimingRides, TheAutopilotDeliversOverCrossingsTrainsRoundaboutsWindmillsAndCranes) {
  for (const char* road : {"c19,ce", "g21,ge", "c12,ce", "g8,ge", "w7,we", "c2w,w12,we"}) {
    SCOPED_TRACE(road);
    ride_support::RideHarness ride(road, 9, true, 1.0f / 60.0f,
                                   [](game::SaveData::Profile& p) { p.trailerItemsPurchased = 3; });
    game::Crush::Reset();
    bool arrived = false, crashed = false;
    for (int f = 0; f < 60 * 90 && !arrived && !crashed; ++f) {
      ride.Frame();
      arrived = game::GameController::instance && game::GameController::instance->receiptShown();
      crashed = ride_support::RideHarness::ride().exists() && ride_support::RideHarness::ride().dead();
    }
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crashed) << "cause " << game::Crush::lastCause();
    EXPECT_EQ(game::Crush::trailersCrushed(), 0);
  }
}

// The hard road with a train crossing before turbine blades on a climb, with the full load
// (three big trailers, 15 pizzas): the rider waits for the gap clear of the track and takes
// every trailer through.
TEST(HazardTimingRides, AFullLoadGetsUnderTheBladesAtTheTopOfAClimbWhole) {
  ride_support::RideHarness ride("g11,ge", 15, true, 1.0f / 60.0f,
                                 [](game::SaveData::Profile& p) { p.trailerItemsPurchased = 6; });
  game::Crush::Reset();
  bool arrived = false;
  for (int f = 0; f < 60 * 90 && !arrived; ++f) {
    ride.Frame();
    arrived = game::GameController::instance && game::GameController::instance->receiptShown();
  }
  EXPECT_TRUE(arrived);
  EXPECT_EQ(game::Crush::trailersCrushed(), 0);
}

}  // namespace
