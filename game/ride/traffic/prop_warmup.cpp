#include "game/ride/traffic/prop_warmup.h"

#include <memory>

#include "game/ride/scenery/scenery_models.h"
#include "game/ride/traffic/hazard_models.h"
#include "game/ride/traffic/prop_parts.h"
#include "game/ride/traffic/vehicle_models.h"
#include "platform/assets/addressables.h"
#include "platform/core/core.h"

namespace game {

void PropWarmup::BuildAll() {
  // Given up between models when the program is ending (the loads are shutting down).
  auto ending = [] { return platform::Addressables::stopping(); };
  for (int id = 1; id <= 18; ++id) {
    if (ending()) return;
    VehicleModels::Body(id);
  }
  if (ending()) return;
  for (char theme : {'c', 'g', 'w'}) HazardModels::CrossStreet(theme);
  HazardModels::RailCrossing();
  HazardModels::SignalPost();
  HazardModels::SignalLamp();
  HazardModels::Train();
  if (ending()) return;
  HazardModels::Roundabout(3.4f);
  HazardModels::CraneTower(7.0f);
  HazardModels::CraneJib(7.0f);
  HazardModels::CraneHook();
  HazardModels::CraneCable();
  HazardModels::Girder();
  HazardModels::BoostPad();
  HazardModels::BoostGlow();
  for (float r : {1.5f, 1.8f}) HazardModels::LoopTrack(r);
  for (float s : {0.5f, 0.36f}) HazardModels::Crate(s);
  HazardModels::FenceRail(2.6f);
  HazardModels::FencePost();
  HazardModels::StallTable();
  HazardModels::StallAwning();
  HazardModels::Barrel();
  if (ending()) return;
  using SceneryModels::Species;
  for (Species s : {Species::pigeon, Species::sparrow, Species::gull}) {
    SceneryModels::Bird(s);
    SceneryModels::Wing(s, true);
    SceneryModels::Wing(s, false);
  }
  SceneryModels::Windmill();
  SceneryModels::Sails();
  SceneryModels::TurbineTower();
  SceneryModels::TurbineNacelle();
  SceneryModels::TurbineBlades();
  SceneryModels::WaterWheel(1.4f);
  SceneryModels::WaterWheelFrame(1.4f);
  SceneryModels::GrassTuft();
}

void PropWarmup::Start() {
  static bool started = false;
  if (started) return;
  started = true;
  // Nothing waits for it: a headless frame that needs a model before it is warm builds it on
  // the spot (the same mesh either way), as it did before the warm-up existed.
  platform::Addressables::RunInBackground(BuildAll);
}

void PropWarmup::AfterFirstScene() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  auto done = std::make_shared<bool>(false);
  platform::SceneManager::OnSceneLoaded([done](const std::string&) {
    if (*done) return;
    *done = true;
    Start();
  });
}

}  // namespace game
