#include "game/game_app.h"

#include "game/data/save_data.h"
#include "platform/core/scene_manager.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

void RegisterSandboxScenes();  // game/sandbox

void Initialise() {
  Zenn::SFX::soundEnabled = [] { return SaveData::profile().soundEnabled; };
  Zenn::Haptics::hapticsEnabled = [] { return SaveData::profile().hapticsEnabled; };
  Zenn::Transition::saveProfile = [] { SaveData::Save(); };
}

void RegisterScenes() { RegisterSandboxScenes(); }

std::string DefaultFirstScene() {
  return platform::SceneManager::Exists("Splash") ? "Splash" : "Sandbox";
}

void FillSummary(nlohmann::ordered_json& summary) { summary["profile"] = SaveData::ProfileJson(); }

bool ResetSave() { return SaveData::Clear(); }

}  // namespace game
