/*
 * Keeps a table of named build functions and replaces the current scene by running one. LoadScene
 * only records a name; ApplyPendingLoad then runs the unloading hooks, destroys the scene's
 * objects, switches the active name, runs the loaded hooks and calls the builder last.
 */
#include "platform/core/scene_manager.h"

#include <map>
#include <optional>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace platform {
namespace {

struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  // Holds one name, so a second request before the load is applied replaces the first.
  std::optional<std::string> pending;
  std::string active;
  int loads = 0;
  // Shared by both hook maps, so an id is never used in both; map order runs hooks in order of
  // registration.
  int nextHook = 1;
  std::map<int, std::function<void(const std::string&)>> loaded, unloading;
};

SceneState& S() {
  static SceneState s;
  return s;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder build) { S().builders[name] = std::move(build); }
bool SceneManager::Exists(const std::string& name) { return S().builders.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> out;
  for (auto& [n, b] : S().builders) out.push_back(n);
  return out;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    Debug::LogError("Error - no scene named " + name);
    return false;
  }
  S().pending = name;
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!LoadScene(name)) return false;
  ApplyPendingLoad();
  return true;
}

bool SceneManager::HasPendingLoad() { return S().pending.has_value(); }

void SceneManager::ApplyPendingLoad() {
  if (!S().pending) return;
  std::string name = *S().pending;
  // Cleared before any hook or builder runs, so a LoadScene call made by one of them stays pending
  // for the next apply.
  S().pending.reset();
  // Iterating over a copy lets a hook register another one, which first runs at the next load.
  auto hooksUnloading = S().unloading;
  for (auto& [id, fn] : hooksUnloading) fn(S().active);
  World::DestroySceneObjects();
  S().active = name;
  ++S().loads;
  Time::state().levelLoadTime = Time::state().time;
  auto hooksLoaded = S().loaded;
  for (auto& [id, fn] : hooksLoaded) fn(name);
  try {
    S().builders[name]();
  } catch (const std::exception& e) {
    Debug::LogError("Error - building scene " + name + " failed: " + e.what());
  }
}

const std::string& SceneManager::activeSceneName() { return S().active; }
int SceneManager::loadCount() { return S().loads; }

int SceneManager::OnSceneLoaded(std::function<void(const std::string&)> fn) {
  int id = S().nextHook++;
  S().loaded[id] = std::move(fn);
  return id;
}

int SceneManager::OnSceneUnloading(std::function<void(const std::string&)> fn) {
  int id = S().nextHook++;
  S().unloading[id] = std::move(fn);
  return id;
}

}  // namespace platform
