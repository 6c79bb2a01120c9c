// The ride's two figures:
//   - simulation speed: simulated seconds per real second of a headless autopilot ride on the
//     longest preset road, from the scene's start to the arrival at the customer (aim: 200+);
//   - offscreen render time of one ride frame (mid-ride on a hilly road, display included) at
//     540x960 and 1080x1920 through the GL renderer (SDL_VIDEODRIVER=offscreen unless set).
// Prints JSON unless another --benchmark_format is given.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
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

bool Arrived() {
  auto* c = game::GameController::instance.get();
  return c && c->receiptShown();
}

void BM_HeadlessAutopilotRide(benchmark::State& state) {
  float distance = 0.0f;
  std::string road = LongestPreset(&distance);
  double simulated = 0.0, real = 0.0;
  bool allArrived = true;
  float lastX = 0.0f;
  double startUp = 0.0;
  for (auto _ : state) {
    // Set-up (loading the road and the characters) is timed apart from the riding itself.
    auto begin = std::chrono::steady_clock::now();
    RideHarness ride(road, 3);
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
BENCHMARK(BM_HeadlessAutopilotRide)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
