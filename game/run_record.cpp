/*
 * Measures a run as the difference between the profile's counters now and a snapshot taken at the
 * first scene load. Start must come before that load, because it installs the callback that takes
 * the snapshot, lists the scenes and compares the saved profile with the live one. Json only reads
 * the shared record, so it can be called at any point in the run.
 */
#include "game/run_record.h"

#include <vector>

#include "game/data/save_data.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/debug.h"
#include "platform/core/scene_manager.h"

namespace game {
namespace {

struct Counters {
  int orders = 0, trailer = 0, oven = 0, ingredients = 0, range = 0, priceIncreases = 0;
  // The values are matched to the fields by position, so this order must follow the declaration
  // above.
  static Counters Of(const SaveData::Profile& p) {
    return {p.ordersCompleted, p.trailerItemsPurchased, p.ovenItemsPurchased, p.ingredientItemsPurchased,
            p.distanceItemsPurchased, p.priceIncreaseCount};
  }
};

struct Record {
  bool started = false;
  int hook = 0;
  Counters atStart;
  std::vector<std::string> scenes;
  int checks = 0;
  std::string firstDisagreement;  // the scene whose load found the saved profile different
};

Record& State() {
  static Record r;
  return r;
}

void OnLoaded(const std::string& scene) {
  Record& r = State();
  // An empty list marks the first load, so this test has to run before the scene is added.
  if (r.scenes.empty()) r.atStart = Counters::Of(SaveData::profile());
  r.scenes.push_back(scene);
  // The first scene comes before any change of scene, so before any save of this run.
  if (r.scenes.size() < 2) return;
  // Counts comparisons, not scenes: three scenes visited give two checks.
  ++r.checks;
  auto saved = platform::PlayerPrefs::PeekString(SaveData::kKey);
  // A missing save counts as a difference. Only the first mismatch is kept and logged; later ones
  // still raise the check count.
  if ((!saved || *saved != SaveData::ProfileText()) && r.firstDisagreement.empty()) {
    r.firstDisagreement = scene;
    platform::Debug::LogError("Error - the saved profile differs from the game's on entering \"" + scene + "\"");
  }
}

}  // namespace

void RunRecord::Start() {
  Record& r = State();
  if (r.started) return;
  r.started = true;
  r.hook = platform::SceneManager::OnSceneLoaded(OnLoaded);
}

nlohmann::ordered_json RunRecord::Json() {
  const Record& r = State();
  const SaveData::Profile& p = SaveData::profile();
  const Counters now = Counters::Of(p);
  nlohmann::ordered_json j;
  j["scenes"] = r.scenes;
  j["ordersCompleted"] = now.orders - r.atStart.orders;
  // The current balance, not a change since the start like the counters around it.
  j["money"] = p.money;
  j["purchases"] = {{"trailer", now.trailer - r.atStart.trailer},
                    {"oven", now.oven - r.atStart.oven},
                    {"ingredients", now.ingredients - r.atStart.ingredients},
                    {"range", now.range - r.atStart.range}};
  j["priceIncreases"] = now.priceIncreases - r.atStart.priceIncreases;
  j["savedProfileChecks"] = r.checks;
  // Also true when no check has run yet, so read it together with savedProfileChecks.
  j["savedProfileAgrees"] = r.firstDisagreement.empty();
  if (!r.firstDisagreement.empty()) j["firstDisagreement"] = r.firstDisagreement;
  return j;
}

void RunRecord::Reset() { State() = Record{}; }

}  // namespace game
