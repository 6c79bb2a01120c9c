#pragma once
// The kitchen's colours: a warm wooden counter, creamy dough and the six ingredients, so
// the plates, the toppings, the instruction icons and the badges all agree.
#include <glm/glm.hpp>

#include "game/data/pizza.h"

namespace game::KitchenPalette {

inline constexpr glm::vec4 kWood{0.84f, 0.63f, 0.43f, 1.0f};
inline constexpr glm::vec4 kWoodDark{0.66f, 0.46f, 0.29f, 1.0f};
inline constexpr glm::vec4 kDough{0.99f, 0.91f, 0.73f, 1.0f};
inline constexpr glm::vec4 kCrust{0.93f, 0.70f, 0.38f, 1.0f};
inline constexpr glm::vec4 kBurnt{0.30f, 0.18f, 0.12f, 1.0f};
inline constexpr glm::vec4 kFlour{1.0f, 0.99f, 0.96f, 1.0f};
inline constexpr glm::vec4 kPlate{0.98f, 0.97f, 0.94f, 1.0f};
inline constexpr glm::vec4 kPlateBand{0.22f, 0.45f, 0.74f, 1.0f};

inline constexpr glm::vec4 kSauce{0.86f, 0.17f, 0.11f, 1.0f};
inline constexpr glm::vec4 kCheese{1.0f, 0.83f, 0.33f, 1.0f};
inline constexpr glm::vec4 kPepperoni{0.72f, 0.15f, 0.12f, 1.0f};
inline constexpr glm::vec4 kMushroom{0.90f, 0.82f, 0.68f, 1.0f};
inline constexpr glm::vec4 kMushroomSkin{0.58f, 0.42f, 0.30f, 1.0f};
inline constexpr glm::vec4 kHam{0.98f, 0.62f, 0.62f, 1.0f};
inline constexpr glm::vec4 kPepper{0.30f, 0.70f, 0.25f, 1.0f};

// Zone colours of the oven bar and the prize wheel.
inline constexpr glm::vec4 kZoneRed{0.91f, 0.33f, 0.25f, 1.0f};
inline constexpr glm::vec4 kZoneOrange{1.0f, 0.64f, 0.20f, 1.0f};
inline constexpr glm::vec4 kZoneGreen{0.32f, 0.77f, 0.31f, 1.0f};

// The colour that says "this ingredient" on plates, icons and toppings.
glm::vec4 IngredientColour(Pizza::Ingredient ingredient);

}  // namespace game::KitchenPalette
