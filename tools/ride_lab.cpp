// Tuning harness for the bike: rides the vehicle headless on test roads and prints what a
// player would feel, as JSON. Scenarios:
//   flat      hold on a flat road: speed over time (the aim is about 5 units per second)
//   skid      hold, then let go at speed: the skid's length and time
//   rolls     hold over gentle rolls without lids: pizzas should stay in
//   bump      ride over a hard bump at speed, without and with lids: out without, in with
// Usage: ride_lab [--log] [--trace-skid]   (--log echoes the game's log: hits, lost pizzas;
// --trace-skid prints the skid step by step)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_lab.h"
#include "platform/core/core.h"
#include "platform/physics/rigidbody_2d.h"

using game::Bike;
using game::RideLab;

namespace {

constexpr float kDt = 1.0f / 60.0f;
bool traceSkid = false;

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

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("ride_lab: rides the bike headless on test roads and prints the figures as JSON\n");
      return 0;
    }
  bool trace = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--log") == 0) trace = true;
    else if (std::strcmp(argv[i], "--trace-skid") == 0) traceSkid = true;
  platform::Debug::SetTerminalEcho(trace);
  RideLab::UseScratchSave();
  std::printf("{\n");
  Flat();
  Skid();
  Rolls(0.25f, 7.0f, "easyRolls");
  Rolls(0.5f, 5.0f, "mediumRolls");
  Bump(0, "bumpNoLid");
  Bump(2, "bumpWithLid", true);
  std::printf("}\n");
  platform::Engine::Reset();
  return 0;
}
