// Order generation and profile persistence.
//   RandomOrder at a new player's range (90: presets used up, so roads are built) and at the
//   longest range (500), and a save plus a fresh load of the profile, in memory and on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"

namespace {
using game::Orders;
using game::SaveData;

void Fresh(int distanceItems) {
  static const auto dir = std::filesystem::temp_directory_path() / ("pizza-bench-" + std::to_string(getpid()));
  platform::PlayerPrefs::SetDirectory(dir);
  SaveData::Reload();
  auto& p = SaveData::profile();
  p.presetOrdersCreated = 12;
  p.distanceItemsPurchased = distanceItems;
  p.trailerItemsPurchased = distanceItems ? 6 : 0;
  p.ingredientItemsPurchased = distanceItems ? 4 : 0;
  Orders::playedLayouts.clear();
  platform::Random::InitState(1);
}

void BM_RandomOrder(benchmark::State& state) {
  const int range = static_cast<int>(state.range(0));
  Fresh(range >= 500 ? 5 : 0);
  platform::Debug::SetTerminalEcho(false);
  size_t sections = 0;
  for (auto _ : state) {
    auto order = Orders::RandomOrder();
    sections += order->levelPieceIds.size();
    benchmark::DoNotOptimize(order);
  }
  state.counters["sectionsPerOrder"] = double(sections) / double(state.iterations());
}
BENCHMARK(BM_RandomOrder)->Arg(90)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ProfileRecordRoundTrip(benchmark::State& state) {
  Fresh(5);
  SaveData::profile().money = 1234.56f;
  for (auto _ : state) {
    std::string text = SaveData::ProfileText();
    std::string problem;
    auto p = SaveData::ParseRecord(text, &problem);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_ProfileRecordRoundTrip)->Unit(benchmark::kMicrosecond);

// Save writes prefs.json atomically (temporary file, fsync, rename); load reads it back.
void BM_SaveAndLoadOnDisk(benchmark::State& state) {
  Fresh(5);
  for (auto _ : state) {
    SaveData::Save();
    platform::PlayerPrefs::Reload();
    SaveData::Reload();
    benchmark::DoNotOptimize(SaveData::profile().money);
  }
  std::filesystem::remove_all(platform::PlayerPrefs::Directory());
}
BENCHMARK(BM_SaveAndLoadOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
