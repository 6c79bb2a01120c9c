/*
 * Puts a newly made order board or shop on the popup queue, sparing callers both popup classes.
 */
#include "game/story/story_popups.h"

#include <memory>

#include "game/data/orders.h"
#include "game/shop/shop.h"
#include "zenn/popup_manager.h"

namespace game {

void StoryPopups::QueueOrderBoard() { Zenn::PopupManager::AddToQueue(std::make_shared<Orders>()); }

void StoryPopups::QueueShop() { Zenn::PopupManager::AddToQueue(std::make_shared<Shop>()); }

}  // namespace game
