#pragma once
// What the kitchen's autopilot pieces share.
namespace game::KitchenAutoplay {

// When a one-button message popup is up (the dough's retry, "no order to bake"), taps its
// button once, and returns true while it is up. `answered` remembers the popup tapped.
bool AnswerMessage(const void*& answered);

}  // namespace game::KitchenAutoplay
