// The presentation layer's costs:
//   BM_FrameWithPopupAndTransition  one whole frame (update, UI layout, draw lists, GL draw
//       offscreen) of the sandbox street with a settings popup fully open and a full-screen
//       transition cover on top, at 1080x1920 (and 540x960); the null renderer gives the CPU
//       side alone for comparison.
//   BM_PopupShowAndCloseCycle  queue a message popup, show it, close it, until its overlay is
//       destroyed, headless (null renderer, so the UI's draw lists are still built). Frames of a quarter second are used so the animations take a
//       couple of frames: the figure is the work of the cycle, not its 1 s of animation.
// Prints JSON unless another --benchmark_format is given.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/settings_menu.h"
#include "game/sandbox/sandbox_presentation_scene.h"
#include "platform/core/core.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

using namespace platform;

namespace {

std::unique_ptr<Window> g_window;
std::unique_ptr<Renderer> g_gl;
std::string g_glError;

void BuildBusyScreen() {
  Engine::Reset();
  Zenn::Transition::Reset();
  SceneManager::Register("BenchStreet", [] { game::BuildPresentationBackdrop(false); });
  SceneManager::Register("BenchOther", [] {});
  SceneManager::LoadSceneNow("BenchStreet");
  UiSystem::Install();
  Zenn::PopupManager::AddToQueue(std::make_shared<game::SettingsMenu>());
  for (int i = 0; i < 50; ++i) Engine::Frame(1.0f / 60.0f);  // fully open
  // A curtains cover that stays half way for the whole measurement.
  Zenn::Transition::EnsureLoaded();
  for (auto& s : Zenn::Transition::tSettings)
    if (s.type == static_cast<int>(Zenn::Transition::Type::curtains))
      s.animationIn.startValue = s.animationIn.endValue = 0.5f;
  Zenn::Transition::speed = 1e-6f;
  Zenn::Transition::ToScene("BenchOther");
  Engine::Frame(1.0f / 60.0f);
}

void FrameLoop(benchmark::State& state, Renderer& r) {
  for (auto _ : state) {
    Engine::Frame(1.0f / 60.0f);
    r.WaitIdle();
  }
  state.counters["overlayBatches"] = r.stats().overlayBatches;
  state.counters["drawCalls"] = r.stats().drawCalls;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameWithPopupAndTransition(benchmark::State& state) {
  if (!g_gl) {
    state.SkipWithError(("no GL: " + g_glError).c_str());
    return;
  }
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  g_window->SetSize(w, h);
  Screen::SetSize(w, h);
  g_gl->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
  BuildBusyScreen();
  FrameLoop(state, *g_gl);
  Zenn::Transition::Reset();
  Engine::Reset();
}
BENCHMARK(BM_FrameWithPopupAndTransition)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The GL renderer draws every frame while it exists, so the CPU-side figures go without it
// (they run after the GL ones).
void DropGl() {
  g_gl.reset();
  g_window.reset();
}

void BM_FrameWithPopupAndTransitionCpuOnly(benchmark::State& state) {
  DropGl();
  Screen::SetSize(1080, 1920);
  auto r = CreateRenderer(RendererKind::Null, nullptr);
  r->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
  BuildBusyScreen();
  FrameLoop(state, *r);
  Zenn::Transition::Reset();
  Engine::Reset();
}
BENCHMARK(BM_FrameWithPopupAndTransitionCpuOnly)->Unit(benchmark::kMillisecond);

void BM_PopupShowAndCloseCycle(benchmark::State& state) {
  DropGl();
  Screen::SetSize(1080, 1920);
  Engine::Reset();
  SceneManager::Register("BenchEmpty", [] {});
  SceneManager::LoadSceneNow("BenchEmpty");
  UiSystem::Install();
  Zenn::PopupManager::Initialise();
  auto r = CreateRenderer(RendererKind::Null, nullptr);
  r->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
  const float dt = 0.25f;
  int64_t frames = 0;
  for (auto _ : state) {
    auto p = std::make_shared<Zenn::Popups::TwoButtonNoTitle>();
    p->message = "Are you sure?";
    Zenn::PopupManager::AddToQueue(p);
    Engine::Frame(dt);  // shown
    Engine::Frame(dt);
    Engine::Frame(dt);  // entry done
    Zenn::PopupManager::Close();
    frames += 3;
    while (Zenn::PopupManager::PopupShowing()) {
      Engine::Frame(dt);
      ++frames;
    }
  }
  state.counters["framesPerCycle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_PopupShowAndCloseCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions o;
  o.title = "presentation bench";
  o.vsync = false;
  o.width = 1080;
  o.height = 1920;
  g_window = Window::Create(o, &g_glError);
  if (g_window) {
    g_gl = CreateRenderer(RendererKind::Gl, g_window.get(), &g_glError);
    if (!g_gl) g_window.reset();
  }
  std::vector<char*> args(argv, argv + argc);
  std::string json = "--benchmark_format=json";
  bool hasFormat = false;
  for (int i = 1; i < argc; ++i) hasFormat |= std::strncmp(argv[i], "--benchmark_format", 18) == 0;
  if (!hasFormat) args.push_back(json.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Zenn::Transition::Reset();
  g_gl.reset();
  g_window.reset();
  return 0;
}
