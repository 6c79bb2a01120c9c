// CPU time of the ride's vehicle: one physics step with the bike, the rider and three full
// trailers (fifteen pizza boxes) riding over rolls, and one whole frame with exactly one
// physics step (the bike's and trailers' per-step and per-frame work included). The ride is
// restarted (untimed) every 400 steps so it is always under way.
#include <benchmark/benchmark.h>

#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_lab.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"

using game::RideLab;

namespace {

game::Bike* StartFullRide() {
  RideLab::Ride ride;
  ride.pizzas = 15;
  ride.trailerItems = 6;  // three big trailers
  game::Bike* bike = RideLab::StartRide(ride, RideLab::Rolls(-20, 400, 0.25f, 7.0f, 6.0f), true);
  platform::Engine::Frame(0.02f);
  RideLab::Press();
  for (int i = 0; i < 60; ++i) platform::Engine::Frame(0.02f);  // under way
  return bike;
}

void BM_BikePhysicsStep(benchmark::State& state) {
  platform::Debug::SetTerminalEcho(false);
  RideLab::UseScratchSave();
  StartFullRide();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 400 == 0) {
      state.PauseTiming();
      StartFullRide();
      state.ResumeTiming();
    }
    platform::Physics2D::Simulate(0.02f);
  }
  state.counters["bodies"] = platform::Physics2D::bodyCount();
  state.counters["contacts"] = platform::Physics2D::contactCount();
  platform::Engine::Reset();
}
BENCHMARK(BM_BikePhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BikeFrameWithOneStep(benchmark::State& state) {
  platform::Debug::SetTerminalEcho(false);
  RideLab::UseScratchSave();
  game::Bike* bike = StartFullRide();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 400 == 0 || bike->dead) {
      state.PauseTiming();
      bike = StartFullRide();
      state.ResumeTiming();
    }
    platform::Engine::Frame(0.02f);
  }
  state.counters["alivePizzas"] = RideLab::AlivePizzas(*bike);
  platform::Engine::Reset();
}
BENCHMARK(BM_BikeFrameWithOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
