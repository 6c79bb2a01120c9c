/*
 * Looks up the palette colour that stands for an ingredient; tomato gives the sauce red.
 */
#include "game/kitchen/look/kitchen_palette.h"

namespace game::KitchenPalette {

glm::vec4 IngredientColour(Pizza::Ingredient ingredient) {
  switch (ingredient) {
    case Pizza::Ingredient::cheese: return kCheese;
    case Pizza::Ingredient::tomato: return kSauce;
    case Pizza::Ingredient::pepperoni: return kPepperoni;
    case Pizza::Ingredient::mushroom: return kMushroom;
    case Pizza::Ingredient::ham: return kHam;
    case Pizza::Ingredient::pepper: return kPepper;
  }
  // Reached only for a value outside the six listed.
  return kDough;
}

}  // namespace game::KitchenPalette
