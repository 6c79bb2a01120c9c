#pragma once
// The receipt at the customer's door: one line per pizza of the order (lost ones greyed and
// stamped), the delivery fee, a tip for quality and temperature (half again on a VIP order),
// the total and up to three stars. It pays when it is shown: the total goes into the
// profile's money and the order is counted (both saved at the next change of scene), the
// order-progress bar comes down and a kerching sized to the total plays. Continue leads on to
// the story scene when the owner has news, else to the shop; the orders button goes straight
// to the order board. There is no closing it by tapping beside it.
//
// A receipt that cannot be worked out (an order with no pizzas, a total that is no amount of
// money) pays nothing and counts nothing, says why in one "Error - " line, and still lets the
// player go on.
//
// Window contract: see content/ui/Receipt.json and "Pizza Receipt Item.json".
#include <array>
#include <string>
#include <vector>

#include "game/data/pizza.h"
#include "game/ride/controller/game_controller.h"
#include "zenn/popup_manager.h"

namespace game {

class Receipt : public Zenn::PopupManager::Popup {
 public:
  using Temperature = GameController::Temperature;

  // Filled in by the ride before the receipt is queued.
  Temperature temperature = Temperature::hot;
  float pizzaScore = 0.0f;
  std::vector<Pizza::Type> pizzaTypes;
  std::vector<bool> pizzasDelivered;  // one per pizza

  // Everything the receipt works out from its fields, the VIP flag and the delivery fee.
  struct Sums {
    bool valid = false;
    std::string problem;  // why not, when not valid
    int delivered = 0;
    float pizzaSum = 0.0f, quality = 0.0f, rating = 0.0f, tip = 0.0f, fee = 0.0f, total = 0.0f;
    std::array<bool, 3> stars{};
    int kerching = 0;  // 0 below 50, 1 below 100, else 2
  };
  static Sums Work(const std::vector<Pizza::Type>& types, const std::vector<bool>& delivered, Temperature t,
                   float score, bool vipOrder, float deliveryFee);
  // Whether continuing leads to the story scene: the owner has news when the range items
  // bought pass the mark of the current price step (0: more than 0, 1: 1, 3: 2, 6: 3), or
  // when he is to introduce VIP customers.
  static bool StoryDue(int priceIncrease, int distanceItemsPurchased, bool showVipDialogue);
  // How long the autopilot looks at the receipt before it taps continue.
  static constexpr float kAutoplayLook = 1.5f;
  static constexpr float kMaxPaperScale = 0.78f;

  // What Show worked out, and whether it paid into the profile.
  Sums sums;
  bool paid = false;

  void Show() override;
  void ContinueButton();
  void OrdersButton();

 private:
  void FillRows(platform::GameObject* panel);
  void FitPaper(platform::GameObject* panel);
  void Pay();
  bool Answering();

  bool answered_ = false;
};

}  // namespace game
