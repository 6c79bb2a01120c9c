// The ride's figures:
//   - simulation speed: simulated seconds per real second of a headless autopilot ride on the
//     longest preset road with nine pizzas (three full trailers) and with three, from the moment
//     it gets under way to the arrival at the customer; start-up is timed apart;
//   - the same ride against the same rig written straight on Box2D (bench/bare_box2d_ride.h),
//     in interleaved runs: CPU time per simulated second of each, and their ratio (the game's
//     over bare Box2D's; the median of the runs' ratios), against a road of two chains back to
//     back (as the game built its road before) and of one chain; also the game's frame logic
//     (CPU per frame) with the null renderer;
//   - offscreen render time of one ride frame (mid-ride on a hilly road, display included) at
//     540x960 and 1080x1920 through the GL renderer (SDL_VIDEODRIVER=offscreen unless set).
// Prints JSON unless another --benchmark_format is given.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "platform/assets/addressables.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "bench/bare_box2d_ride.h"
#include "tests/support/ride_harness.h"

namespace {

using ride_support::RideHarness;

std::unique_ptr<platform::Window> g_window;
std::string g_glError;

// The preset road with the greatest distance (the first of equals).
std::string LongestPreset(float* distance) {
  std::string best;
  float bestDistance = -1.0f;
  for (const auto& layout : game::Orders::presetLayouts()) {
    float d = 0.0f;
    std::string ids;
    for (const auto& id : layout) {
      d += game::LevelInfo::GetLevelInfo(id).distance;
      ids += (ids.empty() ? "" : ",") + id;
    }
    if (d > bestDistance) {
      bestDistance = d;
      best = ids;
    }
  }
  *distance = bestDistance;
  return best;
}

constexpr int kPizzas = 9;  // three trailers, full

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

bool Arrived() {
  auto* c = game::GameController::instance.get();
  return c && c->receiptShown();
}

void BM_HeadlessAutopilotRide(benchmark::State& state) {
  const int pizzas = static_cast<int>(state.range(0));
  float distance = 0.0f;
  std::string road = LongestPreset(&distance);
  double simulated = 0.0, real = 0.0;
  bool allArrived = true;
  float lastX = 0.0f;
  double startUp = 0.0;
  {
    // As in BM_RideAgainstBareBox2D: what the process loads once (characters, the reward
    // pictures painted in the background) is not part of any timed ride.
    RideHarness warmUp(road, pizzas);
    warmUp.RunUntil(Arrived, 200.0f);
    platform::Addressables::WaitForWork();
  }
  for (auto _ : state) {
    // Set-up (loading the road and the characters) is timed apart from the riding itself.
    auto begin = std::chrono::steady_clock::now();
    RideHarness ride(road, pizzas);
    bool underWay = ride.RunUntil(RideHarness::riding, 10.0f);
    auto start = std::chrono::steady_clock::now();
    double simStart = platform::Time::unscaledTime();
    bool arrived = underWay && ride.RunUntil(Arrived, 180.0f);
    auto end = std::chrono::steady_clock::now();
    startUp += std::chrono::duration<double>(start - begin).count();
    real += std::chrono::duration<double>(end - start).count();
    simulated += platform::Time::unscaledTime() - simStart;
    allArrived = allArrived && arrived;
    lastX = RideHarness::riderX();
  }
  if (!allArrived) state.SkipWithError(("the autopilot did not reach the customer on " + road).c_str());
  state.SetLabel(road);
  state.counters["simulatedSecondsPerSecond"] = simulated / real;
  state.counters["rideSeconds"] = simulated / static_cast<double>(state.iterations());
  state.counters["levelDistance"] = distance;
  state.counters["startUpSeconds"] = startUp / static_cast<double>(state.iterations());
  state.counters["riderX"] = lastX;
}
BENCHMARK(BM_HeadlessAutopilotRide)->Arg(kPizzas)->Arg(3)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one side of a round measured: CPU seconds over simulated seconds and frames.
struct Measured {
  double cpu = 0.0, simulated = 0.0;
  int frames = 0;
  bool arrived = false;
  double perSimulatedSecond() const { return cpu / simulated; }
};

// The game's ride from where it is now to the customer. Named (not a lambda) so that a
// profiler can be told to count only inside it: valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='*RideGame*'.
Measured RideGame(RideHarness& ride) {
  Measured m;
  double simStart = platform::Time::unscaledTime();
  double c0 = CpuSeconds();
  while (!Arrived() && platform::Time::unscaledTime() - simStart < 180.0) {
    ride.Frame();
    ++m.frames;
  }
  m.cpu = CpuSeconds() - c0;
  m.simulated = platform::Time::unscaledTime() - simStart;
  m.arrived = Arrived();
  return m;
}

// The bare copy's ride to the customer (--toggle-collect='*RideBare*').
Measured RideBare(bench::BareBox2DRide& bare, float dt) {
  Measured m;
  double c0 = CpuSeconds();
  while (!bare.arrived() && m.frames < static_cast<int>(180.0f / dt)) {
    bare.Frame(dt);
    ++m.frames;
  }
  m.cpu = CpuSeconds() - c0;
  m.simulated = m.frames * static_cast<double>(dt);
  m.arrived = bare.arrived();
  return m;
}

// One iteration is one round: the game's ride and bare Box2D's copies of it (with a road of
// two chains and of one), in an order that turns each round so that drift in the machine's
// load spreads evenly. PIZZA_RIDE_ONLY=game, =bare, =bare-two or =bare-one rides only that
// side (for profiling).
void BM_RideAgainstBareBox2D(benchmark::State& state) {
  using bench::BareBox2DRide;
  float distance = 0.0f;
  std::string road = LongestPreset(&distance);
  const std::string only = std::getenv("PIZZA_RIDE_ONLY") ? std::getenv("PIZZA_RIDE_ONLY") : "";
  const bool rideGame = only.empty() || only == "game";
  const bool rideTwo = only.empty() || only == "bare" || only == "bare-two";
  const bool rideOne = only.empty() || only == "bare" || only == "bare-one";
  const bool rideBare = rideTwo && rideOne;
  std::vector<double> ratioTwo, ratioOne, gameRate, bareTwoRate, bareOneRate, frameMs, gameSeconds, bareSeconds;
  {
    // One ride first, unmeasured: what the process loads once (characters, the reward
    // pictures painted in the background) belongs to start-up, not to any round.
    RideHarness warmUp(road, kPizzas);
    warmUp.RunUntil(Arrived, 200.0f);
    platform::Addressables::WaitForWork();
  }
  int round = 0;
  bool allArrived = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto ride = std::make_unique<RideHarness>(road, kPizzas);
    // Under way with the vehicle in the physics world, so that there is something to copy.
    auto inWorld = [] {
      auto* bike = game::Bike::instance.get();
      auto* frame = bike ? bike->bikePhysics.frame.get() : nullptr;
      auto* shape = frame ? frame->GetComponent<platform::Collider2D>() : nullptr;
      return RideHarness::riding() && shape && shape->inWorld();
    };
    if (!ride->RunUntil(inWorld, 10.0f)) {
      state.SkipWithError("the ride did not get under way");
      return;
    }
    BareBox2DRide bareTwo(BareBox2DRide::RoadSides::Two), bareOne(BareBox2DRide::RoadSides::One);
    const float dt = ride->dt();
    Measured game, two, one;
    auto runGame = [&] {
      if (rideGame) game = RideGame(*ride);
      ride.reset();  // untimed: the scene's teardown
    };
    auto runTwo = [&] {
      if (rideTwo) two = RideBare(bareTwo, dt);
    };
    auto runOne = [&] {
      if (rideOne) one = RideBare(bareOne, dt);
    };
    state.ResumeTiming();
    switch (round++ % 3) {
      case 0: runGame(); runTwo(); runOne(); break;
      case 1: runTwo(); runOne(); runGame(); break;
      default: runOne(); runGame(); runTwo(); break;
    }
    state.PauseTiming();
    allArrived = allArrived && (!rideGame || game.arrived) && (!rideBare || (two.arrived && one.arrived));
    if (rideGame) {
      gameRate.push_back(1.0 / game.perSimulatedSecond());
      frameMs.push_back(1000.0 * game.cpu / game.frames);
      gameSeconds.push_back(game.simulated);
    }
    if (rideBare) {
      bareTwoRate.push_back(1.0 / two.perSimulatedSecond());
      bareOneRate.push_back(1.0 / one.perSimulatedSecond());
      bareSeconds.push_back(two.simulated);
    }
    if (rideGame && rideBare) {
      ratioTwo.push_back(game.perSimulatedSecond() / two.perSimulatedSecond());
      ratioOne.push_back(game.perSimulatedSecond() / one.perSimulatedSecond());
    }
    state.ResumeTiming();
  }
  if (!allArrived) state.SkipWithError(("a ride did not reach the customer on " + road).c_str());
  state.SetLabel(road);
  state.counters["ratioToTwoSidedRoad"] = Median(ratioTwo);
  state.counters["ratioToOneSidedRoad"] = Median(ratioOne);
  state.counters["gameSimulatedSecondsPerCpuSecond"] = Median(gameRate);
  state.counters["bareTwoSidedSimulatedSecondsPerCpuSecond"] = Median(bareTwoRate);
  state.counters["bareOneSidedSimulatedSecondsPerCpuSecond"] = Median(bareOneRate);
  state.counters["gameFrameMs"] = Median(frameMs);
  // The rides should take about as long: the reference rides the same road the same way.
  state.counters["gameRideSeconds"] = Median(gameSeconds);
  state.counters["bareRideSeconds"] = Median(bareSeconds);
  state.counters["rounds"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_RideAgainstBareBox2D)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RideFrameOffscreen(benchmark::State& state) {
  if (!g_window) {
    state.SkipWithError(("no window: " + g_glError).c_str());
    return;
  }
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  RideHarness ride("g16,ge", 9);
  if (!ride.RunUntil([] { return RideHarness::riderX() > 30.0f; }, 60.0f)) {
    state.SkipWithError("the ride did not get under way");
    return;
  }
  g_window->SetSize(w, h);
  platform::Screen::SetSize(w, h);
  auto gl = platform::GlRenderer::Create(g_window.get(), &g_glError);
  if (!gl) {
    state.SkipWithError(("no GL: " + g_glError).c_str());
    return;
  }
  gl->SetOverlayProvider([](platform::DrawList2D& list) { platform::UiSystem::BuildDrawList(list); });
  ride.Frame();  // lays the display out at this size
  gl->RenderFrame();  // the first frame uploads meshes and sizes the targets
  gl->WaitIdle();
  for (auto _ : state) {
    gl->RenderFrame();
    gl->WaitIdle();
  }
  state.counters["drawCalls"] = gl->stats().drawCalls;
  state.counters["triangles"] = gl->stats().triangles;
  state.counters["overlayBatches"] = gl->stats().overlayBatches;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  gl.reset();
  g_window->SetSize(540, 960);
}
BENCHMARK(BM_RideFrameOffscreen)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool formatGiven = false;
  for (int i = 1; i < argc; ++i) formatGiven |= std::strncmp(argv[i], "--benchmark_format", 18) == 0;
  static char json[] = "--benchmark_format=json";
  if (!formatGiven) args.push_back(json);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::Debug::SetTerminalEcho(false);
  platform::WindowOptions o;
  o.vsync = false;
  o.title = "ride bench";
  g_window = platform::Window::Create(o, &g_glError);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_window.reset();
  return 0;
}
