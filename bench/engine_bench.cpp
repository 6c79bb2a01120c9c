// Frame-loop overhead: how many frames per second an empty headless scene runs, and a
// scene with a few hundred objects each with one component.
#include <benchmark/benchmark.h>

#include "platform/core/core.h"

using namespace platform;

namespace {

class Spinner : public Component {
 public:
  void Update() override { transform().Rotate({0, 0, 90 * Time::deltaTime()}); }
};

void SetUpScene(int objects) {
  Engine::Reset();
  SceneManager::Register("Bench", [objects] {
    for (int i = 0; i < objects; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  });
  SceneManager::LoadSceneNow("Bench");
}

void BM_EmptySceneFrame(benchmark::State& state) {
  SetUpScene(0);
  for (auto _ : state) Engine::Frame(1.0f / 60.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Engine::Reset();
}
BENCHMARK(BM_EmptySceneFrame);

void BM_SceneFrame(benchmark::State& state) {
  SetUpScene(static_cast<int>(state.range(0)));
  for (auto _ : state) Engine::Frame(1.0f / 60.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Engine::Reset();
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
