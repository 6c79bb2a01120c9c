#pragma once
// The shop: the popup in which the player spends money on progress. It sells four ladders
// of upgrades, one item at a time from each -- trailers (capacity), ovens (easier baking),
// ingredients (new pizza types) and delivery range. Each purchase raises one purchase counter
// of the profile; everything an upgrade does is derived from those counters elsewhere.
//
// Every purchase, refusal or cancel closes the shop and queues a fresh one, so what it offers
// always follows the counters and the money. The close button leads back to the order board,
// but not while the player can pay for all four offers. In the tutorial the shop has neither
// a close button nor the large buy button: the player takes the free trailer cover.
//
// Open it with PopupManager::AddToQueue(std::make_shared<Shop>()).
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "zenn/popup_manager.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace game {

class Shop : public Zenn::PopupManager::Popup, public std::enable_shared_from_this<Shop> {
 public:
  class Item;  // game/shop/shop_item.h

  // One of the four item places of the window: a button (its image the background) with an
  // icon, a price text and a selection marker.
  struct Slot {
    platform::Ref<platform::GameObject> container;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Image> background, icon, selection;
  };

  static constexpr const char* kFreeText = "FREE";
  static constexpr const char* kPlentyMessage = "You have plenty of money, why don't you buy something?";
  static constexpr const char* kCantAffordMessage = "You can't afford that!";
  static constexpr const char* kCoverMessage = "You got a Trailer Cover!";

  // The ladders, in the order of the slots; the item offered is the one at the index of the
  // ladder's purchase counter, and a counter at the ladder's length means sold out.
  static std::vector<Item> trailerItems, ovenItems, ingredientItems, distanceItems;

  platform::Ref<platform::GameObject> title, itemDetails;  // exactly one of them is visible
  std::array<Slot, 4> items;                               // trailer, oven, ingredient, range
  Item* selectedItem = nullptr;
  int affordableItemCount = 0;
  platform::Ref<platform::Button> purchaseButton;  // the large buy button below the shop
  float closeVelocity = 0.0f, purchaseVelocity = 0.0f;
  glm::vec4 redFade{0.72f, 0.37f, 0.41f, 1.0f}, greenFade{0.36f, 0.72f, 0.41f, 1.0f};
  // Buttons and the price tag: the deeper green and red of every popup, so that their white
  // labels stand out at least 3:1.
  glm::vec4 green{0.18f, 0.6f, 0.235f, 1.0f}, red{0.78f, 0.2f, 0.27f, 1.0f};

  // The latest shop opened (empty once it is gone).
  inline static std::weak_ptr<Shop> instance;

  void Show() override;

  static bool GetNextTrailerItem(Item*& item);
  static bool GetNextOvenItem(Item*& item);
  static bool GetNextIngredientItem(Item*& item);
  static bool GetNextDistanceItem(Item*& item);
  // True and the item at index itemsPurchased while the ladder still offers one.
  static bool GetNextItem(std::vector<Item>& ladder, int itemsPurchased, Item*& item);
  // The four offers in slot order (nullptr for a sold-out ladder).
  static std::array<Item*, 4> Offers();

  void LoadItemButton(Slot& slot, Item& item);
  // A sold-out ladder's slot: the window's look, with the ladder's last picture faded in it.
  void ShowSoldOut(Slot& slot, Item& last);
  static constexpr glm::vec4 kSoldOutTint{1.0f, 1.0f, 1.0f, 0.45f};
  // Selects an item (a slot's tap); a second tap on the selected item buys it.
  void ShowItemDetails(Item* item, platform::Image* icon);
  // Buys selectedItem: the free cover at once, anything else after a confirmation.
  void Buy();

  bool open() const;
  platform::Text* moneyText() const { return moneyText_.get(); }
  platform::Button* closeButton() const { return closeButton_.get(); }
  platform::GameObject* closeContainer() const { return closeContainer_.get(); }
  platform::GameObject* purchaseContainer() const { return purchaseContainer_.get(); }
  platform::Button* detailsBuyButton() const { return detailsBuyButton_.get(); }
  platform::Image* detailsIcon() const { return detailsIcon_.get(); }
  platform::Image* priceTag() const { return priceTag_.get(); }

 private:
  bool FindParts();
  void MoveButtons();
  void Close();

  platform::Ref<platform::Text> moneyText_, priceText_, nameText_, descriptionText_;
  platform::Ref<platform::Image> detailsIcon_, priceTag_;
  platform::Ref<platform::Button> closeButton_, detailsBuyButton_;
  platform::Ref<platform::GameObject> closeContainer_, purchaseContainer_, content_;
};

}  // namespace game
