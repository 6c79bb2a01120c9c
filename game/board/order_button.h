#pragma once
// One card of the order board: the customer's portrait, the order's price and its countdown,
// coloured by whether the player can take the order. A card whose time runs out shrinks
// away, comes back "EMPTY" and is refilled a few seconds later.
//
// A card slot of the window template "Orders" is a button whose first four images (in order of
// appearance) take the palette: the card, the price band, the portrait's frame, the clock's
// pill. Its texts (the countdown -- on the VIP card its label, left alone -- and the price),
// the portrait, the selection ring and the warning marker are found by name.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/palette.h"
#include "game/data/orders.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace platform

namespace game {

class Orders::OrderButton : public Orders::OrderSlot, public std::enable_shared_from_this<Orders::OrderButton> {
 public:
  static constexpr float kShrinkTime = 0.3f;
  static constexpr float kGrowTime = 0.5f;
  static constexpr float kRefillMin = 2.0f, kRefillMax = 5.0f;
  // Portrait rigs stand far below the world, one per customer side by side, so that no game
  // camera sees them and they never see each other.
  static constexpr float kPortraitDepth = -500.0f;
  static constexpr const char* kEmptyText = "EMPTY";
  // The portrait frame's colour while the picture is drawn (the seeded hue follows).
  static constexpr glm::vec4 kFrameColour{0.69f, 0.62f, 0.7f, 1.0f};

  int id = 0;  // position among the card slots; for ordinary cards the profile slot too
  platform::Ref<platform::GameObject> gameObject;
  platform::Ref<platform::Text> time, price;
  platform::Ref<platform::RawImage> avatarIcon;
  platform::Ref<platform::GameObject> avatar;  // the portrait renderer, until it has baked
  platform::Ref<platform::Image> selected, warning;
  platform::Ref<platform::Button> button;
  OrderPtr order;
  bool changingOrder = false;
  bool vip = false;
  Palette blank = Palette::Blank(), green = Palette::Green(), red = Palette::Red();

  OrderButton(platform::GameObject* card, int id, bool vip, std::weak_ptr<Orders> board);
  ~OrderButton() override;
  OrderButton(const OrderButton&) = delete;
  OrderButton& operator=(const OrderButton&) = delete;

  // Shows the order at once (the board has just opened).
  void Init(const OrderPtr& order) override;
  // Shrinks the card, shows the new order (or "EMPTY" without one) and grows it back.
  void ChangeOrder(const OrderPtr& newOrder) override;
  void LoadColourPalette(const Palette& palette);
  // Per frame: the selection ring and the countdown; an order whose time ran out leaves.
  void Refresh();

  // The portrait frame's colour for an order: a hue seeded by customer and pizza count.
  static glm::vec4 FrameColour(int customerId, int pizzaCount);
  // The card's frame image (nullptr when the slot lacks it).
  platform::Image* frame() const { return frame_.get(); }
  const Palette& palette() const { return current_; }

 private:
  void ShowPortrait();
  void DestroyPortrait();
  void Empty();

  std::weak_ptr<Orders> board_;
  std::vector<platform::Ref<platform::Image>> images_;
  platform::Ref<platform::Image> frame_, clockPill_;
  Palette current_ = Palette::Blank();
  uint64_t changeSerial_ = 0;  // a newer change makes the steps of an older one do nothing
};

}  // namespace game
