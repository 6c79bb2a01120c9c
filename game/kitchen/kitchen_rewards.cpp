#include "game/kitchen/kitchen_rewards.h"

#include <string>

#include "platform/core/debug.h"

namespace game::KitchenRewards {

// Placeholder: the praise banner (Attaboy) and the pizza-complete cards (PizzaComplete,
// PizzaCompleteQuick) come with the rewards in game/kitchen/rewards/. Until they are there
// the kitchen says what it would show and goes straight on to the next step.
void QueuePraise(int intensity) {
  platform::Debug::Log("Kitchen - placeholder: the praise banner (intensity " + std::to_string(intensity) +
                       ") waits for the rewards");
}

void QueuePizzaComplete(bool burnt) {
  platform::Debug::Log(std::string("Kitchen - placeholder: the pizza-complete card") + (burnt ? " (burnt)" : "") +
                       " waits for the rewards");
}

void QueuePizzaCompleteQuick() {
  platform::Debug::Log("Kitchen - placeholder: the quick pizza-complete card waits for the rewards");
}

}  // namespace game::KitchenRewards
