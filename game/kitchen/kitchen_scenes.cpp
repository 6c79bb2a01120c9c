/*
 * Ties the kitchen's scene names to their builders and stops scene parts from going on without an
 * order. With no order, the first part to ask in a scene load queues the message, and later ones
 * are only told no.
 */
#include "game/kitchen/kitchen_scenes.h"

#include <memory>

#include "game/data/orders.h"
#include "game/game_app.h"
#include "game/kitchen/dough/angry_pizza_prep_scene.h"
#include "game/kitchen/dough/pizza_prep_scene.h"
#include "game/kitchen/oven/oven_scene.h"
#include "platform/core/core.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace game {

void RegisterKitchenScenes() {
  platform::SceneManager::Register(kPizzaPrepScene, BuildPizzaPrepScene);
  platform::SceneManager::Register(kOvenScene, BuildOvenScene);
  platform::SceneManager::Register(kOvenQuickScene, BuildOvenQuickScene);
  platform::SceneManager::Register(kAngryPizzaPrepScene, BuildAngryPizzaPrepScene);
}

bool KitchenScenes::HaveOrderOrLeave() {
  if (Orders::currentOrder) return true;
  // Several kitchen parts ask in the same scene; the message is queued once per visit.
  static int askedInLoad = -1;
  // The load count tells visits apart: a second caller in load 4 finds 4 stored and returns at
  // once, while load 5 queues a new message.
  if (askedInLoad == platform::SceneManager::loadCount()) return false;
  askedInLoad = platform::SceneManager::loadCount();
  platform::Debug::LogError("Error - " + platform::SceneManager::activeSceneName() +
                            " was opened with no order to bake; back to the first scene");
  auto popup = std::make_shared<Zenn::Popups::SingleButtonNoTitle>();
  popup->message = kNoOrderMessage;
  popup->buttonLabel = "OK";
  popup->clickAction = [] { Zenn::Transition::ToScene(DefaultFirstScene()); };
  Zenn::PopupManager::AddToQueue(popup);
  return false;
}

std::string KitchenScenes::SceneFor(const std::string& kind) {
  if (kind == "vip") return kPizzaPrepScene;
  if (kind == "quick") return kOvenQuickScene;
  // Callers have to check for the empty name before loading a scene with it.
  return "";
}

}  // namespace game
