#pragma once
// One customer's order: the pizzas, the road (section ids after "s0"), the expiry time and
// the rules for its value, its delivery fee and whether the player can take it.
#include <string>
#include <vector>

#include "game/data/pizza.h"
#include "game/data/save_data.h"

namespace game {

class SaveData::Order {
 public:
  explicit Order(std::vector<Pizza::Type> pizzaTypes = {});

  bool isTutorial = false;
  std::vector<std::string> levelPieceIds;  // riding order, "s0" not included
  float expiryTime = 0.0f;                 // seconds on the real-time clock since start
  int customerId = 0;
  std::vector<Pizza::Type> pizzaTypes;
  std::vector<bool> droppedPizzas;  // one per pizza, true once lost on the ride
  int orderId = 0;
  float pizzaScore = 0.0f;

  // "s0" plus every section of the layout, minus 15. Throws when a section id is unknown.
  float distance() const;
  int pizzaCount() const { return static_cast<int>(pizzaTypes.size()); }

  // Current prices of all pizzas plus the delivery fee.
  float GetValue() const;
  // distance / 50 + 1 rounded to the nearest 0.5 (halves to even), minus 0.01.
  float GetDeliveryFee() const;
  void ResetDroppedPizzas();
  bool AllIngredientsUnlocked() const;
  // Capacity, then ingredients, then distance (equal to the range is allowed). Never throws:
  // a failure while checking is logged and counts as impossible.
  bool IsPossible() const;
  // The text for the first failing test of IsPossible, or "Error" when none fails.
  std::string GetImpossibleMessage() const;

  static constexpr const char* kCapacityMessage =
      "You can't carry enough pizzas in your trailer. Go to the shop to upgrade your trailer capacity";
  static constexpr const char* kIngredientsMessage =
      "You don't have access to all the ingredients you need. Go to the shop to buy more ingredients";
  static constexpr const char* kDistanceMessage =
      "This order is too far away. Go to the shop to upgrade your maximum order distance";
};

}  // namespace game
