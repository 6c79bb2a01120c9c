// How the ride feels on real roads, the way players ride them: nine pizzas in three small
// trailers with lids, ridden stop-and-go (the trailers bounce and sway but never stand up or
// turn over, and the lids keep every box in) and by a "human" who lets go for a second
// whenever the bike runs faster than 6 units per second (letting go is the only brake: no
// box leaves a lidded trailer on the medium roads, and the rider stays on on the hard ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/road/section_props.h"
#include "game/ride/traffic/prop_catalog.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_lab.h"
#include "support/ride_harness.h"

namespace {

using game::RideLab;
using ride_support::RideHarness;

struct Outcome {
  bool arrived = false, crashed = false;
  int lost = 0;
  float steepestTrailer = 0.0f;
};

// One ride of `road` with 9 pizzas and lids, by the autopilot (no finger) or a scripted
// finger, until the receipt, a crash or `seconds`.
Outcome Ride(const std::string& road, std::unique_ptr<RideLab::Finger> finger, float seconds) {
  Outcome o;
  // The feel of the bare road: the traffic and set pieces stay out of it.
  game::SectionProps::SetFilter([](const game::SectionTemplate::Prop& p) {
    const auto* type = game::PropCatalog::Find(p.type);
    return !type || (!type->hazard && p.type != "WindTurbine" && p.type != "Boost");
  });
  struct Unfilter {
    ~Unfilter() { game::SectionProps::SetFilter(nullptr); }
  } unfilter;
  RideHarness ride(road, 9, /*autopilot=*/!finger);
  game::SaveData::profile().trailerItemsPurchased = 1;  // lids on the three small trailers
  if (!ride.RunUntil(RideHarness::riding, 10.0f)) {
    ADD_FAILURE() << road << " never got under way";
    return o;
  }
  for (float t = 0.0f; t < seconds; t += ride.dt()) {
    game::Bike* bike = game::Bike::instance.get();
    if (!bike) break;
    if (bike->dead) {
      o.crashed = true;
      break;
    }
    if (game::GameController::instance && game::GameController::instance->receiptShown()) {
      o.arrived = true;
      break;
    }
    if (finger) finger->Step(*bike, ride.dt());
    o.steepestTrailer = std::max(o.steepestTrailer, RideLab::SteepestTrailer(*bike));
    ride.Frame();
  }
  if (auto& order = game::Orders::currentOrder)
    o.lost = static_cast<int>(std::count(order->droppedPizzas.begin(), order->droppedPizzas.end(), true));
  return o;
}

// Every section of a difficulty, each ridden on its own up to its theme's end section.
std::vector<std::string> Roads(game::LevelInfo::Difficulty difficulty) {
  std::vector<std::string> roads;
  for (const auto& info : game::LevelInfo::levelInfos())
    if (info.difficulty == difficulty) roads.push_back(info.id + "," + info.id.substr(0, 1) + "e");
  return roads;
}

}  // namespace

TEST(RideFeel, StopAndGoForHalfAMinuteKeepsEveryTrailerUnderNinetyDegrees) {
  // The hilly preset road, and the hard section on which a trailer used to ride upside down.
  for (const char* road : {"g16,ge", "g21,ge"}) {
    SCOPED_TRACE(road);
    Outcome o = Ride(road, std::make_unique<RideLab::Finger>(RideLab::Finger::Style::stopAndGo), 30.0f);
    EXPECT_FALSE(o.crashed);
    EXPECT_LT(o.steepestTrailer, 90.0f);
  }
}

TEST(RideFeel, TheLidsKeepEveryBoxInWhenRiddenStopAndGoOrBrakedByLettingGo) {
  // The hard c12 ridden stop-and-go to the door, and every medium road by the "human".
  Outcome c12 = Ride("c12,ce", std::make_unique<RideLab::Finger>(RideLab::Finger::Style::stopAndGo), 120.0f);
  EXPECT_TRUE(c12.arrived);
  EXPECT_EQ(c12.lost, 0) << "c12";
  for (const auto& road : Roads(game::LevelInfo::Difficulty::medium)) {
    Outcome o = Ride(road, std::make_unique<RideLab::Finger>(RideLab::Finger::Style::human), 120.0f);
    EXPECT_TRUE(o.arrived) << road;
    EXPECT_EQ(o.lost, 0) << road;
  }
}

TEST(RideFeel, AHumanLettingGoToBrakeDeliversNineHardRoadsInTenWithoutACrash) {
  int delivered = 0, rides = 0;
  std::string crashes;
  for (const auto& road : Roads(game::LevelInfo::Difficulty::hard)) {
    Outcome o = Ride(road, std::make_unique<RideLab::Finger>(RideLab::Finger::Style::human), 120.0f);
    ++rides;
    if (o.arrived && !o.crashed) ++delivered;
    else crashes += " " + road;
  }
  ASSERT_GE(rides, 10);
  EXPECT_GE(delivered * 10, rides * 9) << "not delivered:" << crashes;
}
