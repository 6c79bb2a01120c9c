/*
 * Holds the fixed pizza catalogue and answers look-ups and prices from it. GetInfo returns a
 * reference into the static table, which stays valid while the program runs, and price() adds the
 * profile's increase at each call.
 */
#include "game/data/pizza.h"

#include <stdexcept>

#include "game/data/save_data.h"

namespace game {

float Pizza::PizzaInfo::price() const {
  // With an increase of 2, a Margherita costs 10.99.
  return basePrice + static_cast<float>(SaveData::profile().priceIncrease());
}

const std::array<Pizza::PizzaInfo, 9>& Pizza::pizzaInfos() {
  using I = Ingredient;
  // Keep the array size in step with the rows: one left out would become a default "Pizza" row of
  // type margherita.
  static const std::array<PizzaInfo, 9> infos = {{
      {"Margherita Pizza", Type::margherita, {I::tomato, I::cheese}, 8.99f},
      {"Pepperoni Pizza", Type::pepperoni, {I::tomato, I::cheese, I::pepperoni}, 9.99f},
      {"Mushroom Pizza", Type::mushroom, {I::tomato, I::cheese, I::mushroom}, 10.49f},
      {"Ham Pizza", Type::ham, {I::tomato, I::cheese, I::ham}, 10.99f},
      {"Farmhouse Pizza", Type::farmhouse, {I::tomato, I::cheese, I::ham, I::mushroom}, 12.99f},
      {"Meat Feast Pizza", Type::meatFeast, {I::tomato, I::cheese, I::ham, I::pepperoni}, 13.99f},
      {"Pepper Pizza", Type::pepper, {I::tomato, I::cheese, I::pepper}, 11.49f},
      {"Vegetable Pizza", Type::vegetable, {I::tomato, I::cheese, I::pepper, I::mushroom}, 13.49f},
      {"Supreme Pizza", Type::supreme,
       {I::tomato, I::cheese, I::ham, I::mushroom, I::pepper, I::pepperoni}, 14.99f},
  }};
  return infos;
}

const Pizza::PizzaInfo& Pizza::GetInfo(Type type) {
  // Searches by type because rows do not follow the enum values: pepper is 4 but stands at index
  // 6.
  for (const auto& info : pizzaInfos())
    if (info.type == type) return info;
  throw std::out_of_range("Pizza::GetInfo: no catalogue row for pizza type " +
                          std::to_string(static_cast<int>(type)));
}

}  // namespace game
