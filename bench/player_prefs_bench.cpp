// Time of one save of the key-value store by its number of keys (fsync included, into a
// scratch folder). A save must stay linear: a store of 100,000 keys once took 9.9 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/assets/player_prefs.h"
#include "platform/core/debug.h"

namespace {

void BM_PlayerPrefsSave(benchmark::State& state) {
  namespace fs = std::filesystem;
  platform::Debug::SetTerminalEcho(false);
  fs::path dir = fs::temp_directory_path() / ("pizza-prefs-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  platform::PlayerPrefs::SetDirectory(dir);
  for (int64_t i = 0; i < state.range(0); ++i)
    platform::PlayerPrefs::SetString("key" + std::to_string(i), "value " + std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(platform::PlayerPrefs::Save());
  state.SetComplexityN(state.range(0));
  platform::PlayerPrefs::Reload();
  fs::remove_all(dir);
}
BENCHMARK(BM_PlayerPrefsSave)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
