/*
 * Forwards scene queries and loads to SceneManager, translating between names and indexes. The
 * name list is fetched anew on each use, so an index holds only while that list keeps its order.
 */
#include "zenn/game.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/scene_manager.h"

namespace Zenn {

using platform::SceneManager;

const std::string& Game::sceneName() { return SceneManager::activeSceneName(); }

bool Game::LoadScene(const std::string& name) { return SceneManager::LoadScene(name); }

bool Game::LoadScene(int index) {
  auto names = SceneManager::Names();
  if (index < 0 || index >= static_cast<int>(names.size())) {
    platform::Debug::LogError("Error - Game - no scene with build index " + std::to_string(index));
    return false;
  }
  return SceneManager::LoadScene(names[static_cast<size_t>(index)]);
}

int Game::buildIndex() {
  auto names = SceneManager::Names();
  auto it = std::find(names.begin(), names.end(), sceneName());
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void Game::ReloadScene() {
  platform::Debug::Log("reload scene");
  // With no listed active scene the index is -1, so the load logs an error and nothing is
  // reloaded.
  LoadScene(buildIndex());
}

}  // namespace Zenn
