// The order board's costs:
//   BM_OpenBoard/gl        opening the board until its four portraits are drawn and kept: the
//                          frame that shows it (template, orders, four portrait rigs, their
//                          pictures drawn offscreen at 540x960) and the next (the pictures
//                          copied back, the rigs gone). Process CPU time, so GL's worker
//                          threads count; BM_TwoPlainFrames/gl is the same two frames without
//                          a board opening, for the difference.
//   BM_ReopenBoard/gl      the board opened again on the same orders (portraits kept).
//   BM_FourPortraits/gl    four portraits drawn and kept, alone (no window but the screen's).
//   BM_OpenBoard/null      the same without a GPU (the CPU side of everything but drawing).
//   BM_BoardFrame/null     one frame with the board open and its countdowns running: update,
//                          UI layout and draw lists.
//   BM_BoardFrame/gl       the same frame drawn offscreen at 540x960.
// Prints JSON unless another --benchmark_format is given.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/board/order_button.h"
#include "game/board/portrait_cache.h"
#include "game/ride/people/avatar.h"
#include "game/ride/people/characters.h"
#include "game/ride/road/level_builder.h"
#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/core.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

using namespace platform;

namespace {

std::unique_ptr<Window> g_window;
std::unique_ptr<Renderer> g_gl;
std::string g_glError;

void Stage(Renderer& r) {
  Engine::Reset();
  Zenn::Transition::Reset();
  Addressables::SetDeterministic(true);
  SceneManager::Register("BenchBoard", [] {});
  SceneManager::LoadSceneNow("BenchBoard");
  UiSystem::Install();
  r.SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
  Zenn::PopupManager::Initialise();
  game::LevelBuilder::SetLoadRequest([](const std::string&, std::function<void(game::SectionTemplateLoad)>) {});
  game::Characters::Reset();
  game::Characters::LoadCharacters();
  for (int i = 0; i < 5 && !game::Characters::allLoaded(); ++i) Engine::Frame(1.0f / 60.0f);
  game::SaveData::Reload();
  game::SaveData::profile().ordersCompleted = 5;  // an ordinary board
}

void Close() {
  Zenn::PopupManager::Close();
  for (int i = 0; i < 60 && Zenn::PopupManager::PopupShowing(); ++i) Engine::Frame(0.05f);
  game::SaveData::profile().orders.fill(nullptr);
}

void OpenBoard(benchmark::State& state, Renderer& r) {
  Stage(r);
  for (auto _ : state) {
    Zenn::PopupManager::AddToQueue(std::make_shared<game::Orders>());
    Engine::Frame(1.0f / 60.0f);  // shown, the portraits drawn
    Engine::Frame(1.0f / 60.0f);  // the pictures kept, the rigs gone
    r.WaitIdle();
    state.PauseTiming();
    auto board = game::Orders::instance.lock();
    if (!board || board->orderButtons.size() != 4) state.SkipWithError("the board did not open");
    for (auto& card : board->orderButtons)
      if (card->avatar) state.SkipWithError("a portrait was not kept after its first frame");
    Close();
    game::PortraitCache::Clear();  // every opening draws its four portraits
    state.ResumeTiming();
  }
  Engine::Reset();
}

// The board opened again with the same orders: their portraits were kept.
void ReopenBoard(benchmark::State& state, Renderer& r) {
  Stage(r);
  Zenn::PopupManager::AddToQueue(std::make_shared<game::Orders>());
  for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60.0f);
  for (auto _ : state) {
    state.PauseTiming();
    Zenn::PopupManager::Close();
    for (int i = 0; i < 60 && Zenn::PopupManager::PopupShowing(); ++i) Engine::Frame(0.05f);
    state.ResumeTiming();
    Zenn::PopupManager::AddToQueue(std::make_shared<game::Orders>());
    Engine::Frame(1.0f / 60.0f);
    Engine::Frame(1.0f / 60.0f);
    r.WaitIdle();
  }
  Close();
  Engine::Reset();
}

void TwoPlainFrames(benchmark::State& state, Renderer& r) {
  Stage(r);
  for (auto _ : state) {
    Engine::Frame(1.0f / 60.0f);
    Engine::Frame(1.0f / 60.0f);
    r.WaitIdle();
  }
  Engine::Reset();
}

void BoardFrame(benchmark::State& state, Renderer& r) {
  Stage(r);
  Zenn::PopupManager::AddToQueue(std::make_shared<game::Orders>());
  for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 60.0f);  // fully open, portraits kept
  for (auto _ : state) {
    Engine::Frame(1.0f / 60.0f);
    r.WaitIdle();
  }
  state.counters["overlayBatches"] = r.stats().overlayBatches;
  Close();
  Engine::Reset();
}

Renderer* Gl(benchmark::State& state) {
  if (!g_gl) state.SkipWithError(("no GL: " + g_glError).c_str());
  return g_gl.get();
}

void BM_OpenBoard_gl(benchmark::State& state) {
  if (Renderer* r = Gl(state)) OpenBoard(state, *r);
}
void BM_ReopenBoard_gl(benchmark::State& state) {
  if (Renderer* r = Gl(state)) ReopenBoard(state, *r);
}
void BM_TwoPlainFrames_gl(benchmark::State& state) {
  if (Renderer* r = Gl(state)) TwoPlainFrames(state, *r);
}
void BM_BoardFrame_gl(benchmark::State& state) {
  if (Renderer* r = Gl(state)) BoardFrame(state, *r);
}
BENCHMARK(BM_OpenBoard_gl)->Name("BM_OpenBoard/gl")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenBoard_gl)->Name("BM_ReopenBoard/gl")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoPlainFrames_gl)->Name("BM_TwoPlainFrames/gl")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrame_gl)->Name("BM_BoardFrame/gl")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_FourPortraits_gl(benchmark::State& state) {
  Renderer* r = Gl(state);
  if (!r) return;
  Stage(*r);
  int k = 0;
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      auto* image = GameObject::Create("Portrait")->AddComponent<RawImage>();
      game::Avatar* rig = game::Avatar::Create({100.0f * (++k % 50 + 1), -500.0f, 0.0f});
      rig->Load(game::Characters::characters[static_cast<size_t>(k % 19)], k % 9, image);
    }
    Engine::Frame(1.0f / 60.0f);
    Engine::Frame(1.0f / 60.0f);
    r->WaitIdle();
  }
  Engine::Reset();
}
BENCHMARK(BM_FourPortraits_gl)->Name("BM_FourPortraits/gl")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The CPU-side figures go without GL (a GL renderer draws every frame while it exists).
void DropGl() {
  g_gl.reset();
  g_window.reset();
}

void BM_OpenBoard_null(benchmark::State& state) {
  DropGl();
  auto r = CreateRenderer(RendererKind::Null, nullptr);
  OpenBoard(state, *r);
}
void BM_BoardFrame_null(benchmark::State& state) {
  DropGl();
  auto r = CreateRenderer(RendererKind::Null, nullptr);
  BoardFrame(state, *r);
}
BENCHMARK(BM_OpenBoard_null)->Name("BM_OpenBoard/null")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrame_null)->Name("BM_BoardFrame/null")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The bench's profile lives in a folder of its own, never the player's.
  std::string dir = "/tmp/pizza-board-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  PlayerPrefs::SetDirectory(dir);
  Screen::SetSize(540, 960);
  WindowOptions o;
  o.title = "board bench";
  o.vsync = false;
  o.width = 540;
  o.height = 960;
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
  std::filesystem::remove_all(dir);
  return 0;
}
