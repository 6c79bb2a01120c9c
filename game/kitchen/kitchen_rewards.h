#pragma once
// The kitchen's reward popups, queued from one place: the praise banner after the dough and
// the pizza-complete cards after baking.
namespace game::KitchenRewards {

// The praise banner for a stretched dough (intensity 0 to 7).
void QueuePraise(int intensity);
// The card after the oven scene; a burnt pizza shows the burnt picture.
void QueuePizzaComplete(bool burnt);
// The card after the quick oven's wheel.
void QueuePizzaCompleteQuick();

}  // namespace game::KitchenRewards
