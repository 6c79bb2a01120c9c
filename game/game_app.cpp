#include "game/game_app.h"

#include "game/autoplay/auto_finger.h"
#include "game/autoplay/message_autoplay.h"
#include "game/data/level_info.h"
#include "game/desktop/key_hint_lines.h"
#include "game/kitchen/rewards/attaboy.h"
#include "game/kitchen/rewards/receipt.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/desktop/focus_pause.h"
#include "game/kitchen/kitchen_report.h"
#include "game/kitchen/kitchen_scenes.h"
#include "game/menus/menu_scenes.h"
#include "game/ride/controller/autopilot.h"
#include "game/ride/people/avatar.h"
#include "game/run_record.h"
#include "game/story/story_scenes.h"
#include "game/story/tutorial.h"
#include "game/ride/people/characters.h"
#include "game/ride/traffic/traffic_props.h"
#include "game/shop/item_icons.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/controller/game_scene.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/controller/ride_view.h"
#include "game/ride/road/section_template.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "platform/core/quoted.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "zenn/focus_navigator.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

void RegisterSandboxScenes();  // game/sandbox
void RegisterSandboxBoardScenes();  // game/sandbox/sandbox_board_scene.cpp

void Initialise() {
  Zenn::SFX::soundEnabled = [] { return SaveData::profile().soundEnabled; };
  Zenn::Haptics::hapticsEnabled = [] { return SaveData::profile().hapticsEnabled; };
  Zenn::Transition::saveProfile = [] { SaveData::Save(); };
  // The tutorial's test ride tells the tutorial how it went (2 + the pizzas that survived).
  GameController::setTutorialInstruction = [](int id) { Tutorial::instructionId = id; };
  RunRecord::Start();
  // The customers' templates exist from the start and load once the first scene is up.
  Characters::RegisterTemplates();
  Characters::LoadAfterFirstScene();
  // What sections place: the customer, the traffic and its vehicles, the scenery.
  RegisterRideProps();
  // The reward popups' pictures and the praise banner's words, bands and jingles likewise.
  RewardPictures::LoadAfterFirstScene();
  Attaboy::LoadAfterFirstScene();
  Avatar::RegisterTemplate();
  ItemIcons::RegisterLoader();
  // A window in the background goes quiet, and a ride in progress pauses.
  FocusPause::Install();
  // Popups played with the keys or a controller.
  Zenn::FocusNavigator::Install();
  // The line naming the keys, once keys are in use.
  KeyHintLines::Install();
}

void RegisterScenes() {
  RegisterSandboxScenes();
  RegisterSandboxBoardScenes();
  RegisterGameScene();
  RegisterSplashScene();
  RegisterMenuScene();
  RegisterStoryScenes();
  RegisterKitchenScenes();
}

std::string DefaultFirstScene() { return "Splash"; }

void FillSummary(nlohmann::ordered_json& summary) {
  summary["profile"] = SaveData::ProfileJson();
  summary["progress"] = RunRecord::Json();
  if (GameController* ride = GameController::instance.get()) {
    RideView& view = RideView::current();
    nlohmann::ordered_json r;
    r["riderX"] = view.exists() ? view.riderPosition().x : 0.0f;
    r["alivePizzas"] = ride->alivePizzas();
    r["dead"] = view.dead();
    r["receiptShown"] = ride->receiptShown();
    // What the receipt paid into the profile; null until it has (or when it could not pay).
    r["receiptTotal"] = ride->receipt && ride->receipt->paid ? nlohmann::ordered_json(ride->receipt->sums.total)
                                                            : nlohmann::ordered_json();
    summary["ride"] = r;
  }
  if (!KitchenReport::empty())
    summary["kitchen"] = KitchenReport::Json(Orders::currentOrder ? Orders::currentOrder->pizzaScore : 0.0f);
}

bool ResetSave() { return SaveData::Clear(); }

std::string RideScene() { return kGameScene; }

std::string KitchenScene(const std::string& kind) { return KitchenScenes::SceneFor(kind); }

void SetMoney(float money) {
  SaveData::profile().money = money;
  platform::Debug::Log("Money set to " + std::to_string(money) + " from the command line");
}

void UseFrameClock() {
  Orders::clock = [] { return static_cast<double>(platform::Time::unscaledTime()); };
}

void EnableAutopilot() {
  Autopilot::Install();
  AutoFinger::SetActive(true);
  MessageAutoplay::Install();
}

namespace {

// The ids of an --order value, or a problem.
std::string SplitIds(const std::string& sectionIds, std::vector<std::string>& ids) {
  size_t start = 0;
  while (start <= sectionIds.size()) {
    size_t comma = sectionIds.find(',', start);
    std::string id = sectionIds.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (id.empty()) return "--order wants section ids separated by single commas, got " + platform::Quoted(sectionIds);
    if (id == "s0") return "--order lists the sections after \"s0\", which every road begins with";
    ids.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return "";
}

// Why a section cannot be ridden, or "".
std::string SectionProblem(const std::string& id) {
  bool known = false;
  for (const auto& info : LevelInfo::levelInfos()) known = known || info.id == id;
  std::string path = "sections/" + id + ".json";
  if (!known && !platform::Resources::Exists(path))
    return "--order: no level section " + platform::Quoted(id) + " (see content/sections/)";
  std::string why;
  auto j = platform::Resources::LoadJson(path, &why);
  if (j) SectionTemplate::FromJson(*j, &why, id);
  if (why.empty() && !known) why = "its record was not loaded";
  if (why.empty()) return "";
  // The template's reasons begin with the section's name, which the line gives already.
  std::string prefix = "section " + platform::Quoted(id) + ": ";
  if (why.rfind(prefix, 0) == 0) why = why.substr(prefix.size());
  return "--order: level section " + platform::Quoted(id) + " is broken: " + why;
}

int TrailerRoom(const SaveData::Profile& profile) {
  // The bike shares the pizzas over three trailers of 3, or 5 once bought big.
  int room = 0;
  for (int k = 0; k < 3; ++k) room += SaveData::BigTrailerUnlocked(profile, k) ? 5 : 3;
  return room;
}

std::string CheckRideWith(const std::string& sectionIds, int pizzas, const SaveData::Profile& profile,
                          std::vector<std::string>& ids) {
  if (auto problem = SplitIds(sectionIds, ids); !problem.empty()) return problem;
  for (const auto& id : ids)
    if (auto problem = SectionProblem(id); !problem.empty()) return problem;
  int room = TrailerRoom(profile);
  if (pizzas < 1 || pizzas > room)
    return "--pizzas " + std::to_string(pizzas) + ": the trailers of this profile carry 1 to " +
           std::to_string(room) + " pizzas";
  return "";
}

}  // namespace

std::string CheckRide(const std::string& sectionIds, int pizzas, bool freshProfile) {
  std::vector<std::string> ids;
  return CheckRideWith(sectionIds, pizzas, freshProfile ? SaveData::Profile{} : SaveData::PeekProfile(), ids);
}

std::string StartRide(const std::string& sectionIds, int pizzas, bool autopilot) {
  std::vector<std::string> ids;
  if (auto problem = CheckRideWith(sectionIds, pizzas, SaveData::profile(), ids); !problem.empty()) return problem;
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
