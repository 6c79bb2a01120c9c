#pragma once
// The player's progress: one profile, loaded lazily from the key-value store and written back
// as one JSON record under "SaveData", plus the progression questions the game asks of it.
//
// The record holds every profile field except the board's order slots, in declaration order.
// A record that cannot be read (or a field of the wrong type, or a count outside what the game
// can reach) never costs progress silently: the text is kept in the store under
// "SaveData.unreadable" (numbered when taken), one "Error - " line is logged, the unreadable
// parts start from their defaults and counts are clamped into range (shop items to what the
// shop sells, priceIncreaseCount 0 to 4, presetOrdersCreated 0 to 12, nextOrderId 1 and
// ordersCompleted 0 up to kMaxCount).
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/pizza.h"

namespace game {

class SaveData {
 public:
  class Order;

  class Profile {
   public:
    bool hapticsEnabled = false;
    bool soundEnabled = true;
    bool firstPlay = false;
    float money = 0.0f;
    // The order board's slots; never saved, empty after every start.
    std::array<std::shared_ptr<Order>, 6> orders{};
    int trailerItemsPurchased = 0;
    int ovenItemsPurchased = 0;
    int ingredientItemsPurchased = 0;
    int distanceItemsPurchased = 0;
    int nextOrderId = 1;  // 1: the player has never had an order
    int presetOrdersCreated = 0;
    int priceIncreaseCount = 0;
    int ordersCompleted = 3;  // starts at 3 so that the second order is the first VIP order
    bool requestedReview = false;

    // The counters that grow stop here (a billion orders is beyond any player), so that
    // arithmetic on them never overflows.
    static constexpr int kMaxCount = 1000000000;

    // The number for a new order; nextOrderId moves on, saturating at kMaxCount.
    int TakeNextOrderId();
    // One more delivery, saturating at kMaxCount.
    void CountCompletedOrder();

    // Amount added to every pizza's base price: 0, 1, 3, 6, 11 by priceIncreaseCount.
    int priceIncrease() const;
    // True at 4, 9, 14, ... completed orders.
    bool vipOrder() const;
  };

  static constexpr const char* kKey = "SaveData";
  static constexpr const char* kUnreadableKey = "SaveData.unreadable";

  // The profile; the first call loads it from the store.
  static Profile& profile();
  // Writes the record under "SaveData" and flushes the store. False when the store could not
  // be written (the store logs why).
  static bool Save();
  // A fresh default profile, saved at once (the settings' delete and --reset-save). Returns
  // Save()'s result.
  static bool Clear();
  // Forget the loaded profile without saving; the next profile() loads from the store again.
  static void Reload();
  // The profile as profile() would give it, without loading it or touching the store (see
  // PlayerPrefs::PeekString): for checking arguments before a run starts.
  static Profile PeekProfile();

  // The record as JSON, keys in declaration order (the summary's "profile" object).
  static nlohmann::ordered_json ProfileJson();
  static nlohmann::ordered_json ToJson(const Profile& p);
  // The exact text that Save() stores. money is the shortest text that reads back as the
  // same 32-bit float (12.49, not 12.489999771118164).
  static std::string ProfileText();
  static std::string ToRecordText(const Profile& p);
  // A default profile with every readable known field of the record taken over. Unknown keys
  // are ignored. *problem is empty when everything could be read.
  static Profile ParseRecord(const std::string& text, std::string* problem);

  // Progression questions.
  static int GetCapacity();
  static bool BigTrailerUnlocked(int id);
  static bool BigTrailerUnlocked(const Profile& profile, int id);
  static float GetDistanceUnlocked();
  static bool IngredientUnlocked(Pizza::Ingredient ingredient);
  static std::vector<Pizza::Type> GetAvailablePizzaTypes();
  // The first catalogue row with a locked ingredient; nullopt once everything is unlocked.
  static std::optional<Pizza::Type> GetNextPizzaTypeToUnlock();
};

}  // namespace game

#include "game/data/save_data_order.h"
