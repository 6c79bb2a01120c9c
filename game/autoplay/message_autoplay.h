#pragma once
// When the run plays itself: the finger reads each one-button message (a price rise, a
// purchase, a warning) for a moment and presses its button, like a player who has read it.
// Messages that ask a question (two buttons) are left to the screen that asked, which knows
// the sensible answer.
namespace game {

class MessageAutoplay {
 public:
  static constexpr float kReadingTime = 0.6f;  // from the window's appearance to the tap
  // Starts answering (idempotent; the autopilot calls it).
  static void Install();
};

}  // namespace game
