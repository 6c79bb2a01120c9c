#pragma once
// The order board and its order generator.
//
// The generator fills the board's slots with made-up orders, each with a road built from
// level sections, tuned to the player's progress. About a third of new orders ask for one
// thing the player cannot do yet (to point at the shop), and a road already ridden since the
// program started is not offered again. It reaches the cards only through OrderSlot.
//
// The board is a popup (window template "Orders"): up to four order cards (one VIP card when
// a VIP order is due, one card in the tutorial) with portrait, price and countdown; a first
// tap on a card shows its details, a second tap (or an accept button) takes the order. Its
// user interface lives in game/board/ (the board, OrderButton, Palette); open it with
// PopupManager::AddToQueue(std::make_shared<Orders>()).
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/save_data.h"
#include "platform/core/object.h"
#include "zenn/popup_manager.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace platform

namespace game {

class Orders : public Zenn::PopupManager::Popup, public std::enable_shared_from_this<Orders> {
 public:
  class OrderButton;  // game/board/order_button.h
  struct Palette;     // game/board/palette.h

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
  // The latest board opened (empty once it is gone).
  inline static std::weak_ptr<Orders> instance;

  // Orders leave the board at expiryTime on this clock: seconds since program start on the
  // real-time clock. Headless runs and tests point it at the frame loop's unscaled time, so
  // that their countdowns repeat exactly. Unset: the wall clock.
  inline static std::function<double()> clock;
  static double Now();

  // --- the board ---------------------------------------------------------------------------
  std::vector<std::shared_ptr<OrderButton>> orderButtons;  // one per visible card (4, or 1)
  platform::Ref<platform::GameObject> title, itemDetails;  // exactly one of them is visible
  platform::Ref<platform::Image> warning, distanceWarning, pizzaWarning;
  OrderPtr selectedOrder;
  platform::Ref<platform::Button> acceptButton, lowerAcceptButton;
  // The accept buttons: the deeper green and red of every popup, so that their white labels
  // stand out at least 3:1.
  glm::vec4 green{0.18f, 0.6f, 0.235f, 1.0f};
  glm::vec4 red{0.78f, 0.2f, 0.27f, 1.0f};
  float shopVelocity = 0.0f, acceptVelocity = 0.0f;

  Orders();
  ~Orders() override;

  void Show() override;
  // Selects an order (a card's tap); a second tap on the selected order accepts it.
  void ShowOrderDetails(const OrderPtr& order, platform::RawImage* customerIcon);
  // Takes selectedOrder: to the kitchen when it is possible, else a popup that explains why.
  void Accept();
  // No order selected: the header shows again instead of the details.
  void ClearSelection();
  // Fills this board's empty slots (see the static form).
  void GenerateNewOrders(bool regenerate);
  // True while the board's window is on screen.
  bool open() const;
  // The money text, the shop button and its container, the lower accept button's container,
  // and the details panel's picture (nullptr before Show or when the template lacks them).
  platform::Text* moneyText() const { return moneyText_.get(); }
  platform::Button* shopButton() const { return shopButton_.get(); }
  platform::GameObject* shopContainer() const { return shopContainer_.get(); }
  platform::GameObject* acceptContainer() const { return acceptContainer_.get(); }
  platform::RawImage* detailsPicture() const { return detailsPicture_.get(); }
  // An order has been taken and the kitchen is on its way.
  bool accepted() const { return accepted_; }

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

  bool FindParts();
  void Refresh();
  void MoveButtons();

  platform::Ref<platform::Text> moneyText_, orderNumberText_, pizzaCountText_, distanceText_;
  platform::Ref<platform::RawImage> detailsPicture_;
  platform::Ref<platform::RawImage> selectedIcon_;
  platform::Ref<platform::Button> shopButton_;
  platform::Ref<platform::GameObject> shopContainer_, acceptContainer_, content_;
  platform::Ref<platform::Image> lowerAcceptWarning_;
  bool accepted_ = false;
  bool selectedPossible_ = false;
};

}  // namespace game
