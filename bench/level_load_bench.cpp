// Loading a level: every template of the longest preset road ("s0", the preset's sections and
// its end), from files to scene objects.
//   LoadTemplates       read, check and build the meshes of each template, one after another
//   LoadThroughBuilder  LoadSectionPrefabs with the loader's worker threads, frames until done
//   Instantiate         make the scene objects of every template and let physics build the road
// Run with --benchmark_format=json for figures to compare across commits.
#include <benchmark/benchmark.h>

#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/road/section_template.h"
#include "platform/assets/addressables.h"
#include "platform/core/core.h"
#include "platform/core/debug.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/mesh.h"

namespace {

using game::SectionTemplate;

std::vector<std::string> LongestPreset() {
  std::vector<std::string> best;
  float bestLength = -1;
  for (const auto& layout : game::Orders::presetLayouts()) {
    float length = 0;
    for (const auto& id : layout) length += game::LevelInfo::GetLevelInfo(id).distance;
    if (length > bestLength) {
      bestLength = length;
      best = layout;
    }
  }
  best.insert(best.begin(), "s0");
  return best;
}

void Quiet() { platform::Debug::SetTerminalEcho(false); }

void BM_LoadTemplates(benchmark::State& state) {
  Quiet();
  auto ids = LongestPreset();
  size_t triangles = 0;
  for (auto _ : state) {
    triangles = 0;
    for (const auto& id : ids) {
      std::string error;
      auto t = SectionTemplate::Load(id, &error);
      if (!t) {
        state.SkipWithError(error.c_str());
        return;
      }
      for (auto& m : {t->meshes.road, t->meshes.ground, t->meshes.scenery})
        if (m) triangles += static_cast<size_t>(m->triangleCount());
    }
  }
  state.counters["sections"] = static_cast<double>(ids.size());
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LoadTemplates)->Unit(benchmark::kMillisecond);

void BM_LoadThroughBuilder(benchmark::State& state) {
  Quiet();
  auto ids = LongestPreset();
  platform::Engine::Reset();
  platform::SceneManager::Register("Bench", [] {});
  platform::SceneManager::LoadSceneNow("Bench");
  platform::Addressables::SetDeterministic(false);
  for (auto _ : state) {
    game::ClearSectionTemplateCache();
    game::LevelBuilder::LoadSectionPrefabs(ids);
    // Frames of an empty scene, so the figure is the loads' own time.
    while (game::LevelBuilder::loadingSectionPrefabs && !game::LevelBuilder::loadFailed)
      platform::Engine::Frame(1.0f / 60.0f);
    if (game::LevelBuilder::loadFailed) {
      state.SkipWithError(game::LevelBuilder::loadError.c_str());
      return;
    }
  }
  platform::Engine::Reset();
}
BENCHMARK(BM_LoadThroughBuilder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Instantiate(benchmark::State& state) {
  Quiet();
  auto ids = LongestPreset();
  std::vector<std::shared_ptr<SectionTemplate>> templates;
  for (const auto& id : ids) {
    std::string error;
    templates.push_back(SectionTemplate::Load(id, &error));
    if (!templates.back()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  platform::Engine::Reset();
  platform::SceneManager::Register("Bench", [] {});
  platform::SceneManager::LoadSceneNow("Bench");
  for (auto _ : state) {
    std::vector<platform::GameObject*> made;
    glm::vec3 at = game::LevelBuilder::kFirstSectionPosition;
    for (const auto& t : templates) {
      platform::GameObject* g = t->Instantiate();
      g->transform().SetPosition(at);
      at.x += t->PathLength();
      made.push_back(g);
    }
    // One frame: the physics step builds the road chains.
    platform::Engine::Frame(0.02f);
    state.PauseTiming();
    for (auto* g : made) platform::GameObject::Destroy(g);
    platform::Engine::Frame(0.0f);
    state.ResumeTiming();
  }
  platform::Engine::Reset();
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
