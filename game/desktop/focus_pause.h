#pragma once
// What the game does when its window loses the focus (another program in front, the window
// minimised): everything goes quiet until the focus comes back, and a ride in progress
// pauses properly -- its sounds stop where they are and the in-ride settings popup opens,
// so the player comes back to a paused game, not to a crash that happened meanwhile. The
// ride's sounds carry on when that popup is closed.
//
// Not during the road's loading, a transition, a popup already showing or after the ride's
// end: there is nothing to pause then, and the settings popup would start time too early.
namespace game {

class FocusPause {
 public:
  // Listens to the window's focus (once per program; again is harmless).
  static void Install();
  static void Uninstall();
  // The master volume kept while muted.
  static constexpr float kMutedVolume = 0.0f;
};

}  // namespace game
