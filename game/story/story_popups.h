#pragma once
// The two popups the story and the tutorial lead on to: the order board and the shop.
#include <string>

namespace game {

class StoryPopups {
 public:
  // Queues the order board (one card in the tutorial, the VIP card after the VIP story).
  static void QueueOrderBoard();
  // Queues the shop (in the tutorial: only the free trailer cover can be taken).
  static void QueueShop();
};

}  // namespace game
