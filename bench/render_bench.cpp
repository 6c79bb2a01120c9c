// Offscreen render time of one frame: ~200 low-poly props (houses, trees, wheels, rocks)
// under the game's orthographic three-quarter camera, at 540x960 and 1080x1920, through
// the GL renderer (SDL_VIDEODRIVER=offscreen unless set otherwise) and, for comparison,
// the CPU side alone (null renderer: culling, sorting, generated geometry).
// Prints JSON unless another --benchmark_format is given.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/window.h"

using namespace platform;

namespace {

std::unique_ptr<Window> g_window;
std::unique_ptr<Renderer> g_gl;
std::string g_glError;

void BuildScene(int props) {
  Engine::Reset();
  SceneManager::Register("RenderBench", [props] {
    std::vector<std::shared_ptr<Mesh>> kinds;
    MeshBuilder b;
    b.SetColor({0.96f, 0.8f, 0.55f, 1}).Push({0, 1.5f, 0}).AddBox({3, 3, 3});
    b.Pop();
    b.SetColor({0.86f, 0.3f, 0.25f, 1}).Push({0, 3, 0}).AddExtrusion({{-1.8f, 0}, {1.8f, 0}, {0, 1.5f}}, 3.2f);
    b.Pop();
    kinds.push_back(b.Build("House"));
    b.SetColor({0.55f, 0.36f, 0.22f, 1}).AddCylinder(0.25f, 1.5f, 6);
    b.SetColor({0.22f, 0.62f, 0.32f, 1}).Push({0, 1.2f, 0}).AddCone(1.1f, 2.6f, 7);
    b.Pop();
    kinds.push_back(b.Build("Tree"));
    kinds.push_back(MeshBuilder::Cylinder(0.8f, 0.3f, 12, {0.2f, 0.2f, 0.22f, 1}));
    kinds.push_back(MeshBuilder::Sphere(0.9f, 1, {0.6f, 0.6f, 0.65f, 1}));
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 10});
    ground->AddComponent<MeshRenderer>(MeshBuilder::Box({80, 1, 40}, {0.5f, 0.78f, 0.36f, 1}));
    for (int i = 0; i < props; ++i) {
      GameObject* go = GameObject::Create("Prop");
      go->transform().SetPosition({-12.0f + (i % 12) * 2.2f, 0.0f, -6.0f + (i / 12) * 2.2f});
      go->transform().SetEulerAngles({0, i * 37.0f, 0});
      go->AddComponent<MeshRenderer>(kinds[i % kinds.size()]);
    }
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    glm::vec3 offset(-16, 19.4f, -28.6f);
    camGo->transform().SetPosition(offset + glm::vec3(0, 0, 8));
    camGo->transform().SetRotation(glm::quatLookAtLH(glm::normalize(-offset), glm::vec3(0, 1, 0)));
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 22;
  });
  SceneManager::LoadSceneNow("RenderBench");
}

void Report(benchmark::State& state, const Renderer& r) {
  state.counters["drawCalls"] = r.stats().drawCalls;
  state.counters["triangles"] = r.stats().triangles;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GlFrame(benchmark::State& state) {
  if (!g_gl) {
    state.SkipWithError(("no GL: " + g_glError).c_str());
    return;
  }
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  BuildScene(200);
  Screen::SetSize(w, h);
  g_gl->RenderFrame();  // first frame uploads meshes and sizes the targets
  g_gl->WaitIdle();
  for (auto _ : state) {
    g_gl->RenderFrame();
    g_gl->WaitIdle();
  }
  Report(state, *g_gl);
  Engine::Reset();
}
BENCHMARK(BM_GlFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpuSideFrame(benchmark::State& state) {
  // The GL renderer would register itself as the frame's renderer too; keep them apart.
  BuildScene(200);
  Screen::SetSize(540, 960);
  NullRenderer null;
  for (auto _ : state) null.RenderFrame();
  Report(state, null);
  Engine::Reset();
}
BENCHMARK(BM_CpuSideFrame)->Unit(benchmark::kMicrosecond);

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
  Debug::SetTerminalEcho(false);
  WindowOptions o;
  o.vsync = false;
  o.title = "render bench";
  g_window = Window::Create(o, &g_glError);
  if (g_window) g_gl = CreateRenderer(RendererKind::Gl, g_window.get(), &g_glError);
  // Only one renderer may draw from the frame loop; the benchmarks call RenderFrame directly.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_gl.reset();
  g_window.reset();
  return 0;
}
