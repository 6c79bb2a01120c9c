#pragma once
// The kitchen's flat pictures, painted once in code. The UI ones are registered with
// UiSprites so the window templates can name them:
//   "KitchenHand"          a pointing hand (the flick hint)
//   "KitchenHandTap"       the same hand tapping, with a ripple (the stop hint)
//   "KitchenMarker"        the oven's marker pin (white, tinted by the zone it stops in)
//   "KitchenFlame"         the cook button's flame
//   "KitchenCookSpinner"   the cooking overlay's turning arc
//   "KitchenTicketEdge"    the torn zigzag foot of the order ticket
//   "KitchenWheelStick"    the prize wheel's pointer, drawn from the middle of a square
//   "KitchenWheelRim"      the wheel's studded rim
//   "KitchenBubble"        a speech bubble with its tail at the bottom left
// The instruction line's pictures are the sheet "Ingredients": 0 tomato, 1 cheese,
// 2 pepperoni, 3 mushroom, 4 ham, 5 pepper, and 6..11 the same ticked off.
#include <memory>

#include "game/data/pizza.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_sheet.h"

namespace game {

class KitchenSprites {
 public:
  static constexpr const char* kIngredientSheet = "Ingredients";
  // Paints and registers everything the first time; later calls do nothing.
  static void EnsureRegistered();
  // A plate's badge (its ingredient in a white disc) and the badge of a used plate (a tick).
  static std::shared_ptr<platform::Sprite> Badge(Pizza::Ingredient ingredient);
  static std::shared_ptr<platform::Sprite> UsedBadge();
  // A soft shadow: solid in the middle, fading out over the outer half.
  static std::shared_ptr<platform::Sprite> Shadow();
  // The dashed guide ring the dough must grow to, `worldDiameter` across at its middle line.
  static std::shared_ptr<platform::Sprite> GuideRing(float worldDiameter);
};

}  // namespace game
