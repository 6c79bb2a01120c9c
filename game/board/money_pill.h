#pragma once
// The money at the top of the order board and the shop: the player's money rounded down to
// whole units in the device's currency, in a dark pill that widens to the left for large sums
// (its right edge stays where the window has it). Past the widest the pill may be, the text's
// own auto-size shrinks the figures instead.
#include <string>

namespace platform {
class Text;
}

namespace game {

class MoneyPill {
 public:
  static constexpr float kMinWidth = 300.0f;  // the pill's width in the windows "Orders" and "Shop"
  static constexpr float kMaxWidth = 600.0f;  // the windows are about 720 wide
  static constexpr float kPadding = 56.0f;    // both ends of the pill round off

  // The label for an amount; money that is not a number shows as nothing at all.
  static std::string Label(float money);
  // Shows `money` in `amount` (the pill is its parent); does nothing when the label is the
  // same as before, so it may be called every frame.
  static void Show(platform::Text* amount, float money);
};

}  // namespace game
