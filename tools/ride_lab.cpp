// Tuning harness for the bike: rides the vehicle headless on test roads and prints what a
// player would feel, as JSON. Scenarios:
//   flat      hold on a flat road: speed over time (the aim is about 5 units per second)
//   skid      hold, then let go at speed: the skid's length and time
//   rolls     hold over gentle rolls without lids: pizzas should stay in
//   bump      ride over a hard bump at speed, without and with lids: never out with a lid
//   release   let go on the flat at 5..10 units per second: the skid, and whether it crashes
// The survey (--survey) rides real roads instead, the way the game does (sections, end
// section, customer), 9 pizzas in three small trailers with lids (--no-lids: without): the
// twelve preset roads, every hard section and every easy and medium one (each with its end
// section), by the autopilot, by a "human" (holds, lets go for a second whenever faster than
// 6), stop-and-go (1 s on, 0.5 s off, for 30 s) and, on the hard ones, flat out (never lets
// go): arrivals, crashes, lost pizzas and the trailers' steepest angles, from level and on
// their hitches. --bare rides the roads without their traffic and set pieces (the feel of the
// road alone); --rider and --roads keep one rider's or one kind of road's groups.
// Usage: ride_lab [--log] [--trace-skid] [--survey [--only ROAD] [--no-lids] [--bare]
//                 [--rider autopilot|human|stopAndGo] [--roads presets|hard|easyAndMedium]
//                 [--trace-angles]]
// (--log echoes the game's log: hits, lost pizzas; --trace-skid prints the skid step by step;
// --trace-angles the survey's bike and trailer angles every tenth of a second)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/road/section_props.h"
#include "game/ride/traffic/prop_catalog.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_lab.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody_2d.h"
#include "tests/support/ride_harness.h"

using game::Bike;
using game::RideLab;

namespace {

constexpr float kDt = 1.0f / 60.0f;
bool traceSkid = false;
bool traceAngles = false;
bool lids = true;
std::string onlyRider, onlyRoads;  // empty: every group

void Frames(int n) {
  for (int i = 0; i < n; ++i) platform::Engine::Frame(kDt);
}
int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

float SpeedOf(const Bike& b) { return b.bikePhysics.frame ? b.bikePhysics.frame->velocity().x : 0.0f; }
float XOf(const Bike& b) { return b.player() ? b.player()->position().x : 0.0f; }

void Flat() {
  RideLab::Ride ride;
  ride.pizzas = 9;
  ride.trailerItems = 2;
  Bike* bike = RideLab::StartRide(ride, RideLab::Flat(-20, 400), false);
  Frames(1);
  RideLab::Press();
  std::printf("  \"flat\": {\"speedAt\": {");
  float top = 0.0f, t = 0.0f;
  const float marks[] = {0.5f, 1, 2, 3, 4, 6, 8, 12};
  bool first = true;
  for (float mark : marks) {
    while (t < mark) {
      Frames(1);
      t += kDt;
      top = std::max(top, SpeedOf(*bike));
    }
    std::printf("%s\"%g\": %.2f", first ? "" : ", ", mark, SpeedOf(*bike));
    first = false;
  }
  std::printf("}, \"top\": %.2f, \"x\": %.1f, \"lost\": %d, \"dead\": %s},\n", top, XOf(*bike),
              RideLab::LostPizzas(*bike), bike->dead ? "true" : "false");
}

void Skid() {
  RideLab::Ride ride;
  ride.pizzas = 9;
  ride.trailerItems = 2;
  Bike* bike = RideLab::StartRide(ride, RideLab::Flat(-20, 400), false);
  Frames(1);
  RideLab::Press();
  Frames(FramesFor(6.0f));
  float v0 = SpeedOf(*bike), x0 = XOf(*bike);
  RideLab::Release();
  int frames = 0;
  bool skidded = false;
  while (SpeedOf(*bike) > 0.05f && frames < FramesFor(10.0f)) {
    Frames(1);
    ++frames;
    if (traceSkid && frames % 3 == 0)
      std::printf("    t %.2f x %.2f vx %.2f angle %.1f skid %d\n", frames * kDt, XOf(*bike), SpeedOf(*bike),
                  bike->bikePhysics.frame->rotation(), bike->skidding() ? 1 : 0);
    skidded = skidded || bike->skidding();
  }
  std::printf("  \"skid\": {\"releasedAt\": %.2f, \"skidded\": %s, \"stopTime\": %.2f, \"stopDistance\": %.2f, "
              "\"lost\": %d, \"dead\": %s},\n",
              v0, skidded ? "true" : "false", frames * kDt, XOf(*bike) - x0, RideLab::LostPizzas(*bike),
              bike->dead ? "true" : "false");
}

void Rolls(float height, float wavelength, const char* name, bool last = false) {
  RideLab::Ride ride;
  ride.pizzas = 9;
  ride.trailerItems = 0;  // no lids
  Bike* bike = RideLab::StartRide(ride, RideLab::Rolls(-20, 140, height, wavelength), false);
  Frames(1);
  RideLab::Press();
  int frames = 0;
  while (XOf(*bike) < 100.0f && frames < FramesFor(60.0f) && !bike->dead) {
    Frames(1);
    ++frames;
  }
  std::printf("  \"%s\": {\"height\": %.2f, \"wavelength\": %.1f, \"time\": %.1f, \"lost\": %d, \"dead\": %s}%s\n", name,
              height, wavelength, frames * kDt, RideLab::LostPizzas(*bike), bike->dead ? "true" : "false",
              last ? "" : ",");
}

void Bump(int trailerItems, const char* name, bool last = false) {
  RideLab::Ride ride;
  ride.pizzas = trailerItems >= 2 ? 11 : 9;
  ride.trailerItems = trailerItems;
  Bike* bike = RideLab::StartRide(ride, RideLab::Bump(-20, 80, 25, 0.45f, 0.7f), false);
  Frames(1);
  RideLab::Press();
  float atBump = 0.0f;
  int frames = 0;
  while (XOf(*bike) < 45.0f && frames < FramesFor(30.0f) && !bike->dead) {
    Frames(1);
    ++frames;
    if (atBump == 0.0f && XOf(*bike) > 24.0f) atBump = SpeedOf(*bike);
  }
  Frames(FramesFor(1.0f));
  std::printf("  \"%s\": {\"trailerItems\": %d, \"speedAtBump\": %.2f, \"lost\": %d, \"of\": %d, \"dead\": %s}%s\n",
              name, trailerItems, atBump, RideLab::LostPizzas(*bike), ride.pizzas, bike->dead ? "true" : "false",
              last ? "" : ",");
}

// Lets go on the flat at each speed (the whole vehicle set moving at it): does it skid to a
// stop, and how far and how long.
void Release(bool last = false) {
  std::printf("  \"release\": [");
  bool first = true;
  for (float v : {5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f}) {
    RideLab::Ride ride;
    ride.pizzas = 9;
    ride.trailerItems = 2;
    Bike* bike = RideLab::StartRide(ride, RideLab::Flat(-20, 400), false);
    Frames(1);
    RideLab::Press();
    Frames(FramesFor(1.0f));
    RideLab::SetSpeed(*bike, v);
    Frames(1);
    float x0 = XOf(*bike);
    RideLab::Release();
    int frames = 0;
    float maxPitch = 0.0f;
    while (SpeedOf(*bike) > 0.05f && frames < FramesFor(10.0f) && !bike->dead) {
      Frames(1);
      ++frames;
      maxPitch = std::max(maxPitch, std::abs(bike->bikePhysics.frame->rotation()));
    }
    Frames(FramesFor(1.0f));
    std::printf("%s\n    {\"speed\": %.0f, \"dead\": %s, \"stopTime\": %.2f, \"stopDistance\": %.2f, \"maxPitch\": %.1f, "
                "\"lost\": %d}",
                first ? "" : ",", v, bike->dead ? "true" : "false", frames * kDt, XOf(*bike) - x0, maxPitch,
                RideLab::LostPizzas(*bike));
    first = false;
  }
  std::printf("\n  ]%s\n", last ? "" : ",");
}

// ---- the survey on real roads ----

enum class Rider { autopilot, human, stopAndGo, flatOut };
const char* RiderName(Rider r) {
  switch (r) {
    case Rider::autopilot: return "autopilot";
    case Rider::human: return "human";
    case Rider::stopAndGo: return "stopAndGo";
    case Rider::flatOut: return "flatOut";
  }
  return "?";
}

struct Outcome {
  bool arrived = false, crashed = false;
  int lost = 0;
  float seconds = 0.0f;
  float steepestTrailer = 0.0f;  // degrees from level, the worst trailer
  float steepestHitch = 0.0f;    // degrees between a trailer and what it hangs on
  std::string hit;               // what the rider hit, when he crashed
};

float Wrap(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

Outcome RideOnce(const std::string& road, Rider rider, float limitSeconds) {
  Outcome o;
  ride_support::RideHarness ride(road, 9, rider == Rider::autopilot);
  game::SaveData::profile().trailerItemsPurchased = lids ? 1 : 0;  // small trailers, lids or not
  std::string hit;
  int sink = platform::Debug::AddSink([&hit](const platform::LogLine& line) {
    if (hit.empty() && line.text.rfind("Hit ", 0) == 0) hit = line.text;
  });
  if (!ride.RunUntil(ride_support::RideHarness::riding, 10.0f)) {
    platform::Debug::RemoveSink(sink);
    o.hit = "never under way";
    return o;
  }
  std::unique_ptr<RideLab::Finger> finger;
  if (rider == Rider::human) finger = std::make_unique<RideLab::Finger>(RideLab::Finger::Style::human);
  if (rider == Rider::stopAndGo) finger = std::make_unique<RideLab::Finger>(RideLab::Finger::Style::stopAndGo);
  if (rider == Rider::flatOut) finger = std::make_unique<RideLab::Finger>(RideLab::Finger::Style::flatOut);
  float t = 0.0f;
  for (; t < limitSeconds; t += ride.dt()) {
    Bike* bike = Bike::instance.get();
    auto* controller = game::GameController::instance.get();
    if (!bike) break;
    if (bike->dead) {
      o.crashed = true;
      break;
    }
    if (controller && controller->receiptShown()) {
      o.arrived = true;
      break;
    }
    if (finger) finger->Step(*bike, ride.dt());
    o.steepestTrailer = std::max(o.steepestTrailer, RideLab::SteepestTrailer(*bike));
    o.steepestHitch = std::max(o.steepestHitch, RideLab::SteepestHitch(*bike));
    if (traceAngles && static_cast<int>(t / ride.dt()) % 6 == 0) {
      std::printf("    t %.2f x %.2f v %.2f hold %d bike %.0f trailers", t, ride_support::RideHarness::riderX(),
                  bike->bikePhysics.frame->velocity().x, finger && finger->holding() ? 1 : 0,
                  Wrap(bike->bikePhysics.frame->rotation()));
      for (auto& ref : bike->trailers)
        if (game::Trailer* tr = ref.get(); tr && tr->trailerPhysics.frame) {
          glm::vec2 w = tr->trailerPhysics.wheel->position();
          int road = platform::LayerMask::GetMask("Road");
          auto a = platform::Physics2D::Raycast({w.x - 0.15f, w.y + 3}, {0, -1}, 10, road);
          auto b = platform::Physics2D::Raycast({w.x + 0.15f, w.y + 3}, {0, -1}, 10, road);
          float slope = a && b ? std::atan2(b.point.y - a.point.y, 0.3f) * 57.3f : 0.0f;
          std::printf(" %.0f(road %.0f, wheel %.2f above)", Wrap(tr->trailerPhysics.frame->rotation()), slope,
                      a ? w.y - a.point.y : -1.0f);
        }
      std::printf("\n");
    }
    ride.Frame();
  }
  o.seconds = t;
  if (auto& order = game::Orders::currentOrder)
    o.lost = static_cast<int>(std::count(order->droppedPizzas.begin(), order->droppedPizzas.end(), true));
  o.hit = hit;
  platform::Debug::RemoveSink(sink);
  return o;
}

enum class Roads { presets, hard, easyAndMedium };

std::vector<std::string> SurveyRoads(Roads which) {
  std::vector<std::string> roads;
  if (which == Roads::presets) {
    for (const auto& layout : game::Orders::presetLayouts()) {
      std::string ids;
      for (const auto& id : layout) ids += (ids.empty() ? "" : ",") + id;
      roads.push_back(ids);
    }
    return roads;
  }
  using D = game::LevelInfo::Difficulty;
  for (const auto& info : game::LevelInfo::levelInfos()) {
    bool hard = info.difficulty == D::hard;
    bool easier = info.difficulty == D::easy || info.difficulty == D::medium;
    if (which == Roads::hard ? hard : easier) roads.push_back(info.id + "," + info.id.substr(0, 1) + "e");
  }
  return roads;
}

void Survey(const std::string& only) {
  struct Group {
    const char* name;
    Roads roads;
    Rider rider;
  } groups[] = {{"presets", Roads::presets, Rider::autopilot},     {"hard", Roads::hard, Rider::autopilot},
                {"presets", Roads::presets, Rider::human},         {"hard", Roads::hard, Rider::human},
                {"presets", Roads::presets, Rider::stopAndGo},     {"hard", Roads::hard, Rider::stopAndGo},
                {"easyAndMedium", Roads::easyAndMedium, Rider::autopilot},
                {"easyAndMedium", Roads::easyAndMedium, Rider::human},
                {"hard", Roads::hard, Rider::flatOut}};
  std::printf("  \"survey\": [\n");
  bool firstGroup = true;
  for (const Group& g : groups) {
    if (!onlyRider.empty() && onlyRider != RiderName(g.rider)) continue;
    if (!onlyRoads.empty() && onlyRoads != g.name) continue;
    int rides = 0, arrived = 0, crashes = 0, lost = 0, carried = 0;
    float steepest = 0.0f, steepestHitch = 0.0f;
    std::printf("%s    {\"roads\": \"%s\", \"rider\": \"%s\", \"rides\": [\n", firstGroup ? "" : ",\n", g.name,
                RiderName(g.rider));
    firstGroup = false;
    bool first = true;
    for (const auto& road : SurveyRoads(g.roads)) {
      if (!only.empty() && road != only) continue;
      float limit = g.rider == Rider::stopAndGo ? 30.0f : 240.0f;
      Outcome o = RideOnce(road, g.rider, limit);
      ++rides;
      arrived += o.arrived;
      crashes += o.crashed;
      if (o.arrived) {
        lost += o.lost;
        carried += 9;
      }
      steepest = std::max(steepest, o.steepestTrailer);
      steepestHitch = std::max(steepestHitch, o.steepestHitch);
      std::printf("%s      {\"road\": \"%s\", \"arrived\": %s, \"crashed\": %s, \"lost\": %d, \"seconds\": %.1f, "
                  "\"steepestTrailer\": %.0f, \"steepestHitch\": %.0f%s%s%s}",
                  first ? "" : ",\n", road.c_str(), o.arrived ? "true" : "false", o.crashed ? "true" : "false", o.lost,
                  o.seconds, o.steepestTrailer, o.steepestHitch, o.hit.empty() ? "" : ", \"hit\": \"",
                  o.hit.c_str(), o.hit.empty() ? "" : "\"");
      first = false;
      std::fflush(stdout);
    }
    std::printf("\n    ], \"arrived\": %d, \"of\": %d, \"crashes\": %d, \"lostOnArrival\": %d, \"carried\": %d, "
                "\"steepestTrailer\": %.0f, \"steepestHitch\": %.0f}",
                arrived, rides, crashes, lost, carried, steepest, steepestHitch);
  }
  std::printf("\n  ]\n");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("ride_lab: rides the bike headless on test roads and prints the figures as JSON\n");
      return 0;
    }
  bool trace = false, survey = false, bare = false;
  std::string only;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--log") == 0) trace = true;
    else if (std::strcmp(argv[i], "--trace-skid") == 0) traceSkid = true;
    else if (std::strcmp(argv[i], "--survey") == 0) survey = true;
    else if (std::strcmp(argv[i], "--trace-angles") == 0) traceAngles = true;
    else if (std::strcmp(argv[i], "--no-lids") == 0) lids = false;
    else if (std::strcmp(argv[i], "--bare") == 0) bare = true;
    else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--rider") == 0 && i + 1 < argc) onlyRider = argv[++i];
    else if (std::strcmp(argv[i], "--roads") == 0 && i + 1 < argc) onlyRoads = argv[++i];
  platform::Debug::SetTerminalEcho(trace);
  RideLab::UseScratchSave();
  if (bare)  // the road alone: no traffic, hazards, boosts or turbines in the way
    game::SectionProps::SetFilter([](const game::SectionTemplate::Prop& p) {
      const auto* type = game::PropCatalog::Find(p.type);
      return !type || (!type->hazard && p.type != "WindTurbine" && p.type != "Boost");
    });
  std::printf("{\n");
  if (survey) {
    Survey(only);
  } else {
    Flat();
    Skid();
    Release();
    Rolls(0.25f, 7.0f, "easyRolls");
    Rolls(0.5f, 5.0f, "mediumRolls");
    Bump(0, "bumpNoLid");
    Bump(2, "bumpWithLid", true);
  }
  std::printf("}\n");
  platform::Engine::Reset();
  return 0;
}
