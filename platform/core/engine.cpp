/*
 * Drives the program one frame at a time: clocks first, then hooks, world passes and routines in a
 * fixed order, with a pending scene load at the very end. Subsystems take part through a registry
 * of hooks keyed by rising ids, so those of one stage run in the order they were added.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <map>

#include "platform/core/debug.h"
#include "platform/core/input.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace platform {
namespace {

struct HookEntry {
  Engine::Hook where;
  std::function<void()> fn;
};

std::map<int, HookEntry>& Hooks() {
  static std::map<int, HookEntry> hooks;
  return hooks;
}
int g_nextHook = 1;

void RunHooks(Engine::Hook where) {
  // Copy: a hook may add or remove hooks.
  std::vector<std::function<void()>> fns;
  for (auto& [id, h] : Hooks())
    if (h.where == where) fns.push_back(h.fn);
  // The try sits inside the loop, so one failing hook does not keep the later ones from running.
  for (auto& fn : fns) {
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Error - engine hook failed: ") + e.what());
    }
  }
}

}  // namespace

int Engine::AddHook(Hook where, std::function<void()> fn) {
  int id = g_nextHook++;
  Hooks()[id] = {where, std::move(fn)};
  return id;
}

void Engine::RemoveHook(int id) { Hooks().erase(id); }

bool& Engine::quitRequested() {
  static bool q = false;
  return q;
}

void Engine::Frame(float unscaledDt) {
  auto& t = Time::state();
  unscaledDt = std::max(0.0f, unscaledDt);
  // Only game time is capped and scaled; the unscaled clock takes the full step, so after a long
  // stall the two drift apart.
  float capped = std::min(unscaledDt, t.maximumDeltaTime);
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += unscaledDt;
  t.deltaTime = capped * t.timeScale;
  t.time += t.deltaTime;
  // The first frame sets the value; later ones move it a fifth of the way: from 0.020 with a delta
  // of 0.030 it becomes 0.022.
  t.smoothDeltaTime = t.frameCount == 0 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
  ++t.frameCount;
  RoutineScheduler::BeginFrame();

  RunHooks(Hook::PreFrame);
  Input::BeginFrame();
  RunHooks(Hook::AfterInput);

  // Fixed steps: the physics clock trails game time by less than one step.
  t.fixedAccumulator += t.deltaTime;
  // With 0.05 s gathered and a step of 0.02 this runs twice and carries about 0.01 over to the
  // next frame. The test for a positive step prevents an endless loop, since a step of zero would
  // never use up the accumulator.
  while (t.fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    World::RunStarts();
    World::RunFixedUpdate();
    RunHooks(Hook::Physics);
    RoutineScheduler::RunPhase(RoutinePhase::NextFixedStep);
    t.inFixedStep = false;
  }
  RunHooks(Hook::AfterFixedSteps);

  World::RunStarts();
  World::RunUpdate();
  RoutineScheduler::RunPhase(RoutinePhase::NextFrame);
  World::RunLateUpdate();
  RunHooks(Hook::Render);
  RoutineScheduler::RunPhase(RoutinePhase::EndOfFrame);
  World::FlushDestroyed();
  RunHooks(Hook::PostFrame);
  SceneManager::ApplyPendingLoad();
}

void Engine::Reset() {
  World::DestroyAll();
  RoutineScheduler::Clear();
  World::FlushDestroyed();
  Time::Reset();
  Input::Reset();
  quitRequested() = false;
}

}  // namespace platform
