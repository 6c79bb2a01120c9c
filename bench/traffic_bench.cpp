// The traffic's cost: one frame's logic (no drawing) while the rider is on the busiest
// section (the one with the most props), ridden headless by the autopilot; and building a
// section with all its props. Prints JSON unless another --benchmark_format is given.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/road/section_template.h"
#include "game/ride/traffic/traffic_props.h"
#include "platform/assets/addressables.h"
#include "platform/assets/resources.h"
#include "tests/support/ride_harness.h"

namespace {

using ride_support::RideHarness;

// The section with the most props (the first of equals), and where it starts in a ride of
// "s0,<id>,<end>".
std::string Busiest(size_t* props) {
  std::string best;
  *props = 0;
  for (const auto& info : game::LevelInfo::levelInfos()) {
    std::string error;
    auto t = game::SectionTemplate::Load(info.id, &error);
    if (!t || info.id.size() < 2 || info.id[1] == 'e') continue;
    size_t hazards = 0;
    for (const auto& p : t->props) hazards += p.type != "Bird" && p.type != "GrassPatch";
    size_t score = t->props.size() + 4 * hazards;
    if (score > *props) {
      *props = score;
      best = info.id;
    }
  }
  return best;
}

void BM_FrameLogicOnTheBusiestSection(benchmark::State& state) {
  size_t score = 0;
  std::string id = Busiest(&score);
  char end = id[0] == 's' ? 'c' : id[0];
  std::string road = id + "," + std::string(1, end) + "e";
  // The section starts where s0 ends: 25 units after the first section's origin at -13.
  const float from = 12.0f, to = from + game::LevelInfo::GetLevelInfo(id).distance;
  RideHarness ride(road, 9, true, 1.0f / 60.0f, [](game::SaveData::Profile& p) { p.trailerItemsPurchased = 4; });
  // The game's other pictures and sounds load in the background after the first scene; a
  // headless run waits for them frame by frame. Let them finish first (time stands still
  // until the road is loaded anyway, so the ride waits at the start).
  for (int guard = 0; guard < 6000 && platform::Addressables::pendingCount() > 0; ++guard) {
    platform::Time::SetTimeScale(0.0f);
    ride.Frame();
  }
  platform::Time::SetTimeScale(1.0f);
  if (!ride.RunUntil([&] { return RideHarness::riderX() > from + 1.0f; }, 60.0f)) {
    state.SkipWithError("the autopilot did not reach the section");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    if (RideHarness::riderX() > to || !RideHarness::riding()) {
      state.PauseTiming();
      state.SkipWithError("rode off the section before the measurement ended");
      state.ResumeTiming();
      break;
    }
    auto t0 = std::chrono::steady_clock::now();
    ride.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (getenv("SLOW_FRAMES") && ms.back() > 1.0)
      fprintf(stderr, "slow frame %.2f ms at x %.2f frame %lld\n", ms.back(), RideHarness::riderX(),
              static_cast<long long>(platform::Time::frameCount()));
  }
  std::sort(ms.begin(), ms.end());
  state.SetLabel(road);
  if (!ms.empty()) {
    state.counters["p50ms"] = ms[ms.size() / 2];
    state.counters["p99ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  size_t props = 0;
  std::string error;
  if (auto t = game::SectionTemplate::Load(id, &error)) props = t->props.size();
  state.counters["props"] = static_cast<double>(props);
}
// Fewer frames than the section lasts at the autopilot's pace (about 8 s at 60 fps).
BENCHMARK(BM_FrameLogicOnTheBusiestSection)->Iterations(360)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlaceTheBusiestSection(benchmark::State& state) {
  size_t score = 0;
  std::string id = Busiest(&score), error;
  auto t = game::SectionTemplate::Load(id, &error);
  if (!t) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::Engine::Reset();
  platform::SceneManager::Register("Bench", [] {});
  platform::SceneManager::LoadSceneNow("Bench");
  game::RegisterRideProps();
  for (auto _ : state) {
    platform::GameObject* g = t->Instantiate();
    benchmark::DoNotOptimize(g);
    state.PauseTiming();
    platform::GameObject::DestroyImmediate(g);
    state.ResumeTiming();
  }
  state.SetLabel(id);
  state.counters["props"] = static_cast<double>(t->props.size());
  platform::Engine::Reset();
}
BENCHMARK(BM_PlaceTheBusiestSection)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool formatGiven = false;
  for (int i = 1; i < argc; ++i) formatGiven |= std::strncmp(argv[i], "--benchmark_format", 18) == 0;
  static char json[] = "--benchmark_format=json";
  if (!formatGiven) args.push_back(json);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  platform::Debug::SetTerminalEcho(false);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
