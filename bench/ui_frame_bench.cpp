// Per-frame cost of the UI: building the draw list and routing the pointer for a busy screen
// (four example windows and a hundred labels), and relaying out a label whose text changes
// every frame (countdowns). Run with --benchmark_format=json for comparable figures.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/core.h"
#include "platform/ui/ui.h"

using namespace platform;

namespace {

// Building a BusyScreen resets the engine and lays out the whole scene, and destroying it resets
// the engine again, so each benchmark holds one as a local for its full run. The canvas pointer is
// for use only while that object lives.
struct BusyScreen {
  BusyScreen() {
    Engine::Reset();
    SceneManager::Register("Bench", [] {});
    SceneManager::LoadSceneNow("Bench");
    Screen::SetSize(1080, 1920);
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 4; ++i) {
      GameObject* w = UiTemplate::Instantiate("Example", &go->transform());
      // The four windows sit at y = -600, -200, 200 and 600. A template that yields null is
      // skipped, leaving a lighter screen.
      if (w) GetRectTransform(w)->SetAnchoredPosition({0, -600.0f + 400.0f * i});
    }
    for (int i = 0; i < 100; ++i) {
      auto* label = GameObject::Create("Label", &go->transform());
      auto* rt = GetRectTransform(label);
      rt->SetSizeDelta({300, 60});
      // Labels climb diagonally from (-400, -900) to (392, 882). Each is 60 high but only 18 above
      // the last, so neighbours overlap.
      rt->SetAnchoredPosition({-400.0f + 8 * i, -900.0f + 18 * i});
      auto* t = label->AddComponent<Text>();
      t->fontSize = 40;
      t->text = "Order <b>#" + std::to_string(i) + "</b> <sprite=0> " + std::to_string(i * 7);
    }
    canvas = go;
  }
  ~BusyScreen() { Engine::Reset(); }
  GameObject* canvas;
};

void BM_BuildDrawList(benchmark::State& state) {
  BusyScreen screen;
  DrawList2D list;
  size_t vertices = 0;
  for (auto _ : state) {
    list.Clear();
    UiSystem::BuildDrawList(list);
    // Restarted every pass, so the counter reports one frame's vertices rather than a sum over all
    // iterations.
    vertices = 0;
    for (auto& b : list.batches) vertices += b.vertices.size();
    benchmark::DoNotOptimize(list.batches.data());
  }
  state.counters["batches"] = static_cast<double>(list.batches.size());
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RaycastUnderPointer(benchmark::State& state) {
  BusyScreen screen;
  // (540, 960) is the middle of the 1080 by 1920 screen.
  for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Raycast({540, 960}));
}
BENCHMARK(BM_RaycastUnderPointer)->Unit(benchmark::kMicrosecond);

void BM_ChangingLabelRelayout(benchmark::State& state) {
  BusyScreen screen;
  auto* go = GameObject::Create("Countdown", &screen.canvas->transform());
  GetRectTransform(go)->SetSizeDelta({400, 80});
  auto* t = go->AddComponent<Text>();
  t->autoSize = state.range(0) != 0;
  int n = 0;
  UiMesh mesh;
  for (auto _ : state) {
    // The text differs on every pass, so no two successive layouts are of the same string: n = 125
    // gives 2:35. The second number stays within 10 to 59, keeping it two digits wide.
    t->text = "<sprite=3> " + std::to_string(n / 60) + ":" + std::to_string(10 + n % 50);
    ++n;
    mesh.Clear();
    // Called directly on this one label, so the rest of the screen is not rebuilt inside the timed
    // loop.
    t->PopulateMesh(mesh, UiBuildContext{1.0f});
    benchmark::DoNotOptimize(mesh.parts.data());
  }
}
BENCHMARK(BM_ChangingLabelRelayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
