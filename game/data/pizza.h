#pragma once
// The pizza catalogue: the nine pizzas customers can order, their ingredients and base prices.
//
// Pizza is also the component of a pizza box on the ride; the box's own fields and contact
// handling belong to the ride code and are added to this class there. The catalogue part is
// static, built once and never changed.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/layer_mask.h"

namespace game {

class Pizza : public platform::Component {
 public:
  enum class Type : int {
    margherita = 0,
    pepperoni = 1,
    mushroom = 2,
    ham = 3,
    pepper = 4,
    farmhouse = 5,
    vegetable = 6,
    meatFeast = 7,
    supreme = 8,
  };

  enum class Ingredient : int {
    cheese = 0,
    tomato = 1,
    pepperoni = 2,
    mushroom = 3,
    ham = 4,
    pepper = 5,
  };

  // One row of the catalogue.
  class PizzaInfo {
   public:
    std::string name = "Pizza";
    Type type = Type::margherita;
    std::vector<Ingredient> ingredients;  // tomato, cheese, then the toppings
    float basePrice = 9.99f;

    // basePrice plus the profile's current price increase; read afresh every time so that a
    // price increase reprices every pizza at once, including those of existing orders.
    float price() const;
  };

  // The catalogue in table order. The order is the order of unlocking and listing, which is
  // why farmhouse and meatFeast stand before pepper.
  static const std::array<PizzaInfo, 9>& pizzaInfos();

  // The first row of the given type. Throws std::out_of_range for a value outside the enum.
  static const PizzaInfo& GetInfo(Type type);

  // ---- The pizza box on the ride (game/ride/vehicle/pizza_box.cpp) ----
  // Layers the box may touch without harm (the trailer's inside, other pizzas).
  platform::LayerMask safeLayers;
  bool dead = false;  // set once the pizza is lost
  // Not lost and active in the scene: what the display counts.
  bool alive() const;
  // Loses this pizza once: sets dead, vibrates and books a lost pizza on the current order.
  void KillPizza();
  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
  // Marks one random not-yet-lost pizza of the current order as dropped (none when all are).
  static void DropRandomPizzaFromReceipt();
};

}  // namespace game
