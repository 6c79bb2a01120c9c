#pragma once
// The order generator: fills the order board's slots with made-up orders, each with a road
// built from level sections, tuned to the player's progress. About a third of new orders ask
// for one thing the player cannot do yet (to point at the shop), and a road already ridden
// since the program started is not offered again.
//
// The board's user interface (cards, details, accept) lives with the board; the generator
// reaches the cards only through OrderSlot, one per visible card.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/save_data.h"

namespace game {

class Orders {
 public:
  enum class Reason : int { capacity = 0, ingredients = 1, distance = 2 };

  using Layout = std::vector<std::string>;
  using OrderPtr = std::shared_ptr<SaveData::Order>;

  // One card of the board as the generator sees it.
  class OrderSlot {
   public:
    virtual ~OrderSlot() = default;
    // Show the order at once (the board has just opened).
    virtual void Init(const OrderPtr& order) = 0;
    // Animate from the card's current state to the order (a slot refilled after expiry).
    virtual void ChangeOrder(const OrderPtr& order) = 0;
  };

  // The inputs RandomOrder hands to GetOrder, decided before any order is built.
  struct Request {
    bool challenge = false;
    Reason reason = Reason::capacity;  // meaningful only for a challenge
    int pizzaCount = 0;
    std::vector<Pizza::Type> pizzaTypeOptions;
    int maxDistance = 0;
    float expiryTimeExtra = 0.0f;
  };

  // The order being worked on (accepted on the board or made by the tutorial).
  inline static OrderPtr currentOrder;
  // Roads accepted since the program started; the board appends to it.
  inline static std::vector<Layout> playedLayouts;

  // Fills the board's empty slots (1 on a VIP or tutorial board, else 4). `buttons[i]` is the
  // card of profile slot i. regenerate false: the board has just opened and every card is
  // initialised; true: refilled cards animate.
  static void GenerateNewOrders(bool regenerate, std::span<OrderSlot* const> buttons);

  static OrderPtr RandomOrder();
  // RandomOrder's first half: ordinary or challenge, and GetOrder's inputs.
  static Request PlanRandomOrder();
  static OrderPtr RandomVipOrder();
  static OrderPtr GetOrder(int pizzaCount, const std::vector<Pizza::Type>& pizzaTypeOptions,
                           float maxDistance, float expiryTimeExtra);
  static Layout GetLevelLayout(float maxDistance);
  static Layout GetPresetLayout();

  // The twelve hand-made first roads, handed out in order to a new player.
  static const std::array<Layout, 12>& presetLayouts();
  // The road of the tutorial's board order.
  static Layout TutorialLayout() { return {"c14", "we"}; }

 private:
  static Layout BuildRoad(float maxDistance);
};

}  // namespace game
