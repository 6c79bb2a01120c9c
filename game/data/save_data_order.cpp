/*
 * Works out an order's length, fee and value from its section ids and pizza types, and tests it
 * against the player's progress. Nothing is cached: each call looks up sections, prices and
 * unlocks again, so results follow the current profile. IsPossible and GetImpossibleMessage run
 * the same tests in the same order and must be changed together.
 */
#include "game/data/save_data_order.h"

#include <exception>

#include "game/data/level_info.h"
#include "platform/core/debug.h"
#include "zenn/edge_helpers_numbers.h"

namespace game {

// The parameter has been moved from by the time droppedPizzas is built, so the size comes from the
// member. This relies on pizzaTypes being declared before droppedPizzas.
SaveData::Order::Order(std::vector<Pizza::Type> types)
    : pizzaTypes(std::move(types)), droppedPizzas(pizzaTypes.size(), false) {}

float SaveData::Order::distance() const {
  float d = LevelInfo::GetLevelInfo("s0").distance;
  for (const auto& id : levelPieceIds) d += LevelInfo::GetLevelInfo(id).distance;
  return d - 15.0f;
}

// A distance of 90 gives 2.8, which rounds to 3.0, so the fee is 2.99.
float SaveData::Order::GetDeliveryFee() const {
  // Halves go to the even multiple of 0.5.
  return Zenn::EdgeHelpers::Round(distance() / 50.0f + 1.0f, 0.5f) - 0.01f;
}

float SaveData::Order::GetValue() const {
  float value = 0.0f;
  for (auto type : pizzaTypes) value += Pizza::GetInfo(type).price();
  return value + GetDeliveryFee();
}

void SaveData::Order::ResetDroppedPizzas() {
  droppedPizzas.assign(droppedPizzas.size(), false);
}

bool SaveData::Order::AllIngredientsUnlocked() const {
  for (auto type : pizzaTypes)
    for (auto ing : Pizza::GetInfo(type).ingredients)
      if (!SaveData::IngredientUnlocked(ing)) return false;
  return true;
}

// The distance test comes last, and an unknown section id throws there; the catch turns that into
// a refusal.
bool SaveData::Order::IsPossible() const {
  try {
    if (SaveData::GetCapacity() < pizzaCount()) return false;
    if (!AllIngredientsUnlocked()) return false;
    if (distance() > SaveData::GetDistanceUnlocked()) return false;
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("ERROR - Order.IsPossible broke. Reason: ") + e.what());
    return false;
  }
}

std::string SaveData::Order::GetImpossibleMessage() const {
  // Shown for orders IsPossible refused; an order it refused because checking failed must not
  // take the board down with it either.
  try {
    if (SaveData::GetCapacity() < pizzaCount()) return kCapacityMessage;
    if (!AllIngredientsUnlocked()) return kIngredientsMessage;
    if (distance() > SaveData::GetDistanceUnlocked()) return kDistanceMessage;
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("ERROR - Order.GetImpossibleMessage broke. Reason: ") +
                              e.what());
  }
  return "Error";
}

}  // namespace game
