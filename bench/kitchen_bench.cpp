// One kitchen frame's logic, headless (no renderer): the engine's whole frame (input, physics
// steps, updates, routines, UI pointer routing) at 60 frames a second in each kitchen moment:
//   BM_DoughSpinning     the dough growing and reshaping every frame, the tap hint pulsing
//   BM_ToppingsSixPlates the six plates out, waiting for taps, a pizza half topped
//   BM_OvenCooking       the marker swinging, the oven breathing, the pizza baking
//   BM_QuickOvenWheel    the prize wheel spinning over the quick oven
// Prints JSON unless another --benchmark_format is given.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/dough/pizza_prep.h"
#include "game/kitchen/kitchen_scenes.h"
#include "game/kitchen/oven/oven.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "zenn/transition.h"

using namespace platform;
using game::Pizza;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void Kitchen(const char* scene, std::vector<Pizza::Type> pizzas) {
  Engine::Reset();
  Zenn::Transition::Reset();
  Screen::SetSize(1080, 1920);
  Debug::SetTerminalEcho(false);
  game::SaveData::profile().ingredientItemsPurchased = 4;
  game::SaveData::profile().ovenItemsPurchased = 4;
  game::Orders::currentOrder = std::make_shared<game::SaveData::Order>(std::move(pizzas));
  game::RegisterKitchenScenes();
  SceneManager::Register("Game", [] {});
  SceneManager::LoadSceneNow(scene);
  UiSystem::Install();
  Engine::Frame(kDt);
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Frame(kDt);
}

void BM_DoughSpinning(benchmark::State& state) {
  Kitchen(game::kPizzaPrepScene, {Pizza::Type::supreme});
  auto& prep = *game::PizzaPrep::instance;
  prep.state = game::PizzaPrep::State::spinningDough;
  prep.spinSpeed = 0.5f;
  for (auto _ : state) {
    if (prep.doughFlatness > 0.95f) prep.doughFlatness = 0.2f;  // keep it below the ring, spinning
    Engine::Frame(kDt);
  }
}
BENCHMARK(BM_DoughSpinning)->Unit(benchmark::kMicrosecond);

void BM_ToppingsSixPlates(benchmark::State& state) {
  Kitchen(game::kPizzaPrepScene, {Pizza::Type::supreme});
  auto& prep = *game::PizzaPrep::instance;
  prep.doughFlatness = 1.0f;
  prep.state = game::PizzaPrep::State::stoppingDough;
  Frames(120);
  prep.addedIngredients = {Pizza::Ingredient::tomato, Pizza::Ingredient::cheese, Pizza::Ingredient::ham};
  for (auto _ : state) Engine::Frame(kDt);
}
BENCHMARK(BM_ToppingsSixPlates)->Unit(benchmark::kMicrosecond);

void BM_OvenCooking(benchmark::State& state) {
  game::PizzaPrep::pizzaInfo = Pizza::GetInfo(Pizza::Type::supreme);
  Kitchen(game::kOvenScene, {Pizza::Type::supreme});
  for (auto _ : state) Engine::Frame(kDt);
}
BENCHMARK(BM_OvenCooking)->Unit(benchmark::kMicrosecond);

void BM_QuickOvenWheel(benchmark::State& state) {
  Kitchen(game::kOvenQuickScene, {Pizza::Type::pepperoni, Pizza::Type::ham, Pizza::Type::pepperoni});
  Frames(60);
  Input::FeedPointerDown({540, 400});
  Frames(1);
  Input::FeedPointerUp({540, 400});
  Frames(30);  // the wheel is up and spinning for the next 2.5 s
  int n = 0;
  for (auto _ : state) {
    if (++n % 120 == 0) {
      // Never let it land: the measurement stays on the spinning wheel.
      state.PauseTiming();
      Kitchen(game::kOvenQuickScene, {Pizza::Type::pepperoni, Pizza::Type::ham, Pizza::Type::pepperoni});
      Frames(60);
      Input::FeedPointerDown({540, 400});
      Frames(1);
      Input::FeedPointerUp({540, 400});
      Frames(30);
      state.ResumeTiming();
    }
    Engine::Frame(kDt);
  }
}
BENCHMARK(BM_QuickOvenWheel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // A save of its own, so a benchmark never touches the player's.
  PlayerPrefs::SetDirectory(std::filesystem::temp_directory_path() / "pizza-kitchen-bench");
  std::vector<char*> args(argv, argv + argc);
  bool format = false;
  for (int i = 1; i < argc; ++i) format = format || std::strncmp(argv[i], "--benchmark_format", 18) == 0;
  static char json[] = "--benchmark_format=json";
  if (!format) args.push_back(json);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Engine::Reset();
  return 0;
}
