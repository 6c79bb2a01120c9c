// Cost of advancing many live routine chains by one frame: the per-frame price of every
// timed effect in the game. After the usual table it prints one JSON line with the figures
// (microseconds per frame for 10,000 chains; nanoseconds to build a chain).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "zenn/co.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void Setup() {
  platform::Engine::Reset();
  platform::SceneManager::Register("Bench", [] {});
  platform::SceneManager::LoadSceneNow("Bench");
}

// Chains that stay alive for the whole run; one frame lets each begin its first step.
std::vector<Zenn::Co::RoutinePtr> MakeChains(int kind, int count) {
  std::vector<Zenn::Co::RoutinePtr> chains;
  chains.reserve(count);
  static float sink = 0;
  for (int i = 0; i < count; ++i) {
    switch (kind) {
      case 0: chains.push_back(Zenn::Co::Wait(1e9f)); break;
      case 1:
        chains.push_back(Zenn::Co::Animate(1e9f, [](float v) { sink += v; }, Zenn::Co::Ease::InOut));
        break;
      default: chains.push_back(Zenn::Co::WaitUntil([] { return sink < 0; })); break;
    }
  }
  platform::Engine::Frame(kDt);
  return chains;
}

void BM_AdvanceLiveChains(benchmark::State& state) {
  Setup();
  auto chains = MakeChains(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) platform::Engine::Frame(kDt);
  state.SetItemsProcessed(state.iterations() * state.range(1));
  state.counters["chains"] = static_cast<double>(state.range(1));
  chains.clear();
  platform::Engine::Reset();
}

// Building and beginning a three-step chain (allocation and queue handling).
void BM_BuildChain(benchmark::State& state) {
  Setup();
  int n = 0;
  for (auto _ : state) {
    Zenn::Co::Wait(0)->Then([&n] { ++n; })->Animate(0, [](float) {});
    if (++n % 1000 == 0) platform::Engine::Frame(kDt);
  }
  platform::Engine::Reset();
}

}  // namespace

BENCHMARK(BM_AdvanceLiveChains)
    ->ArgNames({"kind", "count"})
    ->Args({0, 10000})   // Co::Wait(1e9)
    ->Args({1, 10000})   // long Animate with InOut
    ->Args({2, 10000})   // polling WaitUntil
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildChain)->Unit(benchmark::kNanosecond);

namespace {

// The console table as usual, keeping each run's real time per iteration for the JSON line.
class Collector : public benchmark::ConsoleReporter {
 public:
  Collector() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.error_occurred == false && r.iterations > 0) figures[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> figures;  // in each benchmark's own unit
};

}  // namespace

int main(int argc, char** argv) {
  platform::Debug::SetTerminalEcho(false);
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  auto get = [&](const char* name) {
    auto it = collector.figures.find(name);
    return it == collector.figures.end() ? -1.0 : it->second;
  };
  std::printf(
      "{\"benchmark\": \"routine_chains\", \"frame_us_10k_wait\": %.1f, \"frame_us_10k_animate\": %.1f, "
      "\"frame_us_10k_wait_until\": %.1f, \"build_chain_ns\": %.1f, \"target_frame_us\": 2000}\n",
      get("BM_AdvanceLiveChains/kind:0/count:10000"), get("BM_AdvanceLiveChains/kind:1/count:10000"),
      get("BM_AdvanceLiveChains/kind:2/count:10000"), get("BM_BuildChain"));
  return 0;
}
