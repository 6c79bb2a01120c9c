#pragma once
// The ride display's pictures, painted once in code and registered with UiSprites so the
// window template can name them: "RidePizzaHot", "RidePizzaWarm", "RidePizzaCold" (the pizza
// icon per temperature, in that order), "RideGear", "RideRestart" and "RideFinger".
#include <array>
#include <memory>

#include "platform/ui/sprite.h"

namespace game {

class RideHudSprites {
 public:
  // Paints and registers the sprites the first time; later calls do nothing.
  static void EnsureRegistered();
  // The pizza icons indexed by temperature value (hot, warm, cold).
  static std::array<std::shared_ptr<platform::Sprite>, 3> PizzaSprites();
};

}  // namespace game
