#include "game/game_app.h"

#include "game/autoplay/auto_finger.h"
#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/ride/controller/autopilot.h"
#include "game/ride/people/characters.h"
#include "game/ride/traffic/traffic_props.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/controller/game_scene.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/controller/ride_view.h"
#include "platform/core/debug.h"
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
  // The customers' templates exist from the start and load once the first scene is up.
  Characters::RegisterTemplates();
  Characters::LoadAfterFirstScene();
  // What sections place: the customer, the traffic and its vehicles, the scenery.
  RegisterRideProps();
}

void RegisterScenes() {
  RegisterSandboxScenes();
  RegisterGameScene();
}

std::string DefaultFirstScene() {
  return platform::SceneManager::Exists("Splash") ? "Splash" : "Sandbox";
}

void FillSummary(nlohmann::ordered_json& summary) {
  summary["profile"] = SaveData::ProfileJson();
  if (GameController* ride = GameController::instance.get()) {
    RideView& view = RideView::current();
    nlohmann::ordered_json r;
    r["riderX"] = view.exists() ? view.riderPosition().x : 0.0f;
    r["alivePizzas"] = ride->alivePizzas();
    r["dead"] = view.dead();
    r["receiptShown"] = ride->receiptShown();
    summary["ride"] = r;
  }
}

bool ResetSave() { return SaveData::Clear(); }

std::string RideScene() { return kGameScene; }

void EnableAutopilot() {
  Autopilot::Install();
  AutoFinger::SetActive(true);
}

std::string StartRide(const std::string& sectionIds, int pizzas, bool autopilot) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= sectionIds.size()) {
    size_t comma = sectionIds.find(',', start);
    std::string id = sectionIds.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (id.empty()) return "--order wants section ids separated by single commas, got \"" + sectionIds + "\"";
    bool known = false;
    for (const auto& info : LevelInfo::levelInfos()) known = known || info.id == id;
    if (!known) return "--order: no level section \"" + id + "\" (see content/sections/)";
    if (id == "s0") return "--order lists the sections after \"s0\", which every road begins with";
    ids.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The bike shares the pizzas over three trailers of 3, or 5 once bought big.
  int room = 0;
  for (int k = 0; k < 3; ++k) room += SaveData::BigTrailerUnlocked(k) ? 5 : 3;
  if (pizzas < 1 || pizzas > room)
    return "--pizzas " + std::to_string(pizzas) + ": the trailers of this profile carry 1 to " +
           std::to_string(room) + " pizzas";
  auto types = SaveData::GetAvailablePizzaTypes();
  Pizza::Type type = types.empty() ? Pizza::Type::margherita : types.front();
  auto order = std::make_shared<SaveData::Order>(std::vector<Pizza::Type>(static_cast<size_t>(pizzas), type));
  order->levelPieceIds = ids;
  order->pizzaScore = 0.0f;
  order->ResetDroppedPizzas();
  Orders::currentOrder = order;
  std::vector<std::string> all{"s0"};
  all.insert(all.end(), ids.begin(), ids.end());
  LevelBuilder::LoadSectionPrefabs(all);
  if (autopilot) EnableAutopilot();
  platform::Debug::Log("Ride from the command line: " + sectionIds + " with " + std::to_string(pizzas) + " " +
                       Pizza::GetInfo(type).name + (autopilot ? ", autopilot" : ""));
  return "";
}

}  // namespace game
