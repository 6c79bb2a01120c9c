#include "game/game_app.h"

#include "platform/assets/player_prefs.h"
#include "platform/core/scene_manager.h"

namespace game {

void RegisterSandboxScenes();  // game/sandbox

void RegisterScenes() { RegisterSandboxScenes(); }

std::string DefaultFirstScene() {
  return platform::SceneManager::Exists("Splash") ? "Splash" : "Sandbox";
}

void FillSummary(nlohmann::ordered_json&) {}

bool ResetSave() { return false; }

}  // namespace game
