/*
 * Makes a fresh popup on each call, fills in its fields and hands it to the shared popup queue.
 */
#include "game/kitchen/kitchen_rewards.h"

#include <algorithm>
#include <memory>

#include "game/kitchen/rewards/attaboy.h"
#include "game/kitchen/rewards/pizza_complete.h"
#include "zenn/popup_manager.h"

namespace game::KitchenRewards {

void QueuePraise(int intensity) {
  auto praise = std::make_shared<Attaboy>();
  // An intensity below 0 becomes 0, and one past the top becomes kLevels - 1.
  praise->intensity = std::clamp(intensity, 0, Attaboy::kLevels - 1);
  Zenn::PopupManager::AddToQueue(praise);
}

void QueuePizzaComplete(bool burnt) {
  auto card = std::make_shared<PizzaComplete>();
  card->burnt = burnt;
  Zenn::PopupManager::AddToQueue(card);
}

void QueuePizzaCompleteQuick() { Zenn::PopupManager::AddToQueue(std::make_shared<PizzaCompleteQuick>()); }

}  // namespace game::KitchenRewards
