#include "game/story/story_popups.h"

#include "platform/core/debug.h"

namespace game {

// Placeholder until the order board popup (game::Orders) is on main: logs what it would open.
void StoryPopups::QueueOrderBoard() {
  platform::Debug::LogWarning("Story - placeholder: the order board would open here");
}

// Placeholder until the shop popup (game::Shop) is on main: logs what it would open.
void StoryPopups::QueueShop() { platform::Debug::LogWarning("Story - placeholder: the shop would open here"); }

}  // namespace game
