/*
 * Runs the shop popup, from binding the window's parts to handing a purchase on. Show finds the
 * parts, fills one slot per ladder from the profile's purchase counters and attaches the
 * listeners. A tap on a slot goes to ShowItemDetails, which records selectedItem; a second tap or
 * either buy button goes to Buy. Buy closes the shop before it queues what comes next, and the
 * paid path ends in a confirmation that calls the item's own Buy. Prices and offers are read while
 * the window is filled, so a changed counter shows only in a newly queued shop.
 */
#include "game/shop/shop.h"

#include <cmath>

#include "game/autoplay/auto_answer.h"
#include "game/data/orders.h"
#include "game/board/money_pill.h"
#include "game/board/popup_footer.h"
#include "game/data/save_data.h"
#include "game/shop/shop_autoplay.h"
#include "game/shop/shop_item.h"
#include "game/story/tutorial.h"
#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "zenn/aspect.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/delayer.h"
#include "zenn/extension_methods_text.h"
#include "zenn/extension_methods_timed.h"
#include "zenn/haptics.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"

namespace game {

using platform::Debug;
using platform::GameObject;
using platform::Ref;
using Zenn::PopupManager;
using Zenn::Popups;

namespace {

// The tutorial is recognised by the active scene's name alone, so renaming that scene would turn
// the tutorial's shop into the ordinary one.
bool InTutorial() { return platform::SceneManager::activeSceneName() == "Tutorial"; }

void Click() { Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("Click")); }

// Exactly 0 reads as the free text; any other price, such as 100, is formatted as local currency.
std::string PriceText(int price) {
  return price == 0 ? Shop::kFreeText : Zenn::ExtensionMethods::ToLocalCurrencyString(price);
}

// The finite check is needed for infinity, which would pass the comparison and pay for anything; a
// NaN would fail it anyway. Money equal to the price is enough, and a free item still needs money
// of at least 0 here.
bool CanPay(int price) {
  float money = SaveData::profile().money;
  return std::isfinite(money) && money >= static_cast<float>(price);
}

// The tutorial, if it is running, goes on to its next instruction.
void AdvanceTutorial() {
  if (Tutorial* tutorial = Tutorial::instance.get()) tutorial->NextInstructions();
}

// Builds the message without queueing it, so that a caller can still set clickAction first, as Buy
// does for the trailer cover.
std::shared_ptr<Answered<Popups::SingleButtonNoTitle>> Message(const std::string& text) {
  auto m = std::make_shared<Answered<Popups::SingleButtonNoTitle>>();
  m->message = text;
  return m;
}

GameObject* Find(GameObject* root, const char* path) { return FindPart(root, path, "Shop"); }

}  // namespace

// A counter equal to the ladder's length means sold out: with six trailers, counters 0 to 5 give
// an item and 6 gives none. A negative counter is turned away too, before the cast to size_t could
// make it a huge index. The pointer leads into the ladder itself, so it holds only while that
// vector is not resized.
bool Shop::GetNextItem(std::vector<Item>& ladder, int itemsPurchased, Item*& item) {
  if (itemsPurchased >= 0 && itemsPurchased < static_cast<int>(ladder.size())) {
    item = &ladder[static_cast<size_t>(itemsPurchased)];
    return true;
  }
  item = nullptr;
  return false;
}

bool Shop::GetNextTrailerItem(Item*& item) {
  return GetNextItem(trailerItems, SaveData::profile().trailerItemsPurchased, item);
}
bool Shop::GetNextOvenItem(Item*& item) { return GetNextItem(ovenItems, SaveData::profile().ovenItemsPurchased, item); }
bool Shop::GetNextIngredientItem(Item*& item) {
  return GetNextItem(ingredientItems, SaveData::profile().ingredientItemsPurchased, item);
}
bool Shop::GetNextDistanceItem(Item*& item) {
  return GetNextItem(distanceItems, SaveData::profile().distanceItemsPurchased, item);
}

// The results of the four calls can be ignored because GetNextItem sets the pointer to nullptr
// when it has nothing to offer. The order here is that of the slots, and Show and the autopilot
// both index by it.
std::array<Shop::Item*, 4> Shop::Offers() {
  std::array<Item*, 4> offers{};
  GetNextTrailerItem(offers[0]);
  GetNextOvenItem(offers[1]);
  GetNextIngredientItem(offers[2]);
  GetNextDistanceItem(offers[3]);
  return offers;
}

// A shop that a newer one has replaced in `instance` does not count as open, even if its window
// still exists.
bool Shop::open() const { return window && instance.lock().get() == this && !PopupManager::IsClosing(); }

// Binds every part by its path in the window. A missing part leaves its reference empty and the
// search goes on; only the check at the end decides whether the shop can be used.
bool Shop::FindParts() {
  GameObject* w = window.get();
  content_ = Ref<GameObject>(Find(w, "Content"));
  title = Ref<GameObject>(Find(w, "Content/Header/Title"));
  itemDetails = Ref<GameObject>(Find(w, "Content/Header/Details"));
  if (GameObject* money = Find(w, "Content/Money"))
    moneyText_ = Ref<platform::Text>(money->GetComponentInChildren<platform::Text>(true));
  if (itemDetails) {
    auto texts = platform::UiTemplate::Texts(itemDetails.get());
    // The texts are told apart by position alone: price, name, description. With fewer than three
    // none is bound, so priceText_ stays empty and the final check fails; that is why the check
    // need not name the other two.
    if (texts.size() > 2) {
      priceText_ = Ref<platform::Text>(texts[0]);
      nameText_ = Ref<platform::Text>(texts[1]);
      descriptionText_ = Ref<platform::Text>(texts[2]);
    }
    if (GameObject* tag = Find(w, "Content/Header/Details/PriceTag")) priceTag_ = Ref<platform::Image>(tag->GetComponent<platform::Image>());
    if (GameObject* icon = Find(w, "Content/Header/Details/IconFrame/Icon"))
      detailsIcon_ = Ref<platform::Image>(icon->GetComponent<platform::Image>());
    if (GameObject* buy = Find(w, "Content/Header/Details/Buy"))
      detailsBuyButton_ = Ref<platform::Button>(buy->GetComponent<platform::Button>());
  }
  static const char* kSlots[4] = {"Content/Items/Trailer", "Content/Items/Oven", "Content/Items/Ingredient",
                                  "Content/Items/Range"};
  for (int i = 0; i < 4; ++i) {
    Slot& s = items[static_cast<size_t>(i)];
    GameObject* go = Find(w, kSlots[i]);
    // A missing slot keeps its empty references, and the loop over the slots at the end then
    // reports failure.
    if (!go) continue;
    s.container = Ref<GameObject>(go);
    s.button = Ref<platform::Button>(go->GetComponent<platform::Button>());
    s.background = Ref<platform::Image>(go->GetComponent<platform::Image>());
    auto part = [go](const char* path) -> GameObject* {
      platform::Transform* t = go->transform().Find(path);
      return t ? t->gameObject() : nullptr;
    };
    if (GameObject* icon = part("Icon")) s.icon = Ref<platform::Image>(icon->GetComponent<platform::Image>());
    if (GameObject* sel = part("Selection")) s.selection = Ref<platform::Image>(sel->GetComponent<platform::Image>());
    if (GameObject* text = part("PriceBand/Price")) s.text = Ref<platform::Text>(text->GetComponent<platform::Text>());
  }
  closeContainer_ = Ref<GameObject>(Find(w, "Content/Footer/CloseContainer"));
  purchaseContainer_ = Ref<GameObject>(Find(w, "Content/Footer/BuyContainer"));
  if (closeContainer_)
    closeButton_ = Ref<platform::Button>(closeContainer_->GetComponentInChildren<platform::Button>(true));
  if (purchaseContainer_)
    purchaseButton = Ref<platform::Button>(purchaseContainer_->GetComponentInChildren<platform::Button>(true));
  bool ok = content_ && title && itemDetails && moneyText_ && priceText_ && detailsIcon_ && priceTag_ &&
            detailsBuyButton_ && closeButton_ && purchaseButton;
  // After this check the rest of the class uses these parts mostly without testing them, so a new
  // required part belongs in it.
  for (auto& s : items) ok = ok && s.button && s.text && s.background && s.icon && s.selection;
  return ok;
}

// Order matters here: the base class's Show has to give a window before the parts can be bound,
// and the parts must be bound before any slot is filled or listener added.
void Shop::Show() {
  instance = weak_from_this();
  darkBackground = true;
  prefabName = "Shop";
  Popup::Show();
  if (!window) return;
  if (!FindParts()) {
    Debug::LogError("Error - Shop - the window \"Shop\" lacks parts; the shop cannot be used");
    return;
  }
  const bool tutorial = InTutorial();
  // The callbacks hold the shop weakly, so none of them prolongs its life, and each does nothing
  // once the shop is gone.
  std::weak_ptr<Shop> weak = weak_from_this();

  // Placement: taller phones have room for the whole window; classic 9:16 ones shrink it.
  if (auto* rt = content_ ? content_->GetComponent<platform::RectTransform>() : nullptr) {
    float y = 0.0f, scale = 1.0f;
    if (Zenn::Aspect::isPhonePortrait()) {
      // In the tutorial the window's height on a phone is fixed, while its scale still follows the
      // aspect ratio.
      y = tutorial ? -120.0f : Zenn::Aspect::LerpPortraitPhone(120.0f, 0.0f, false);
      scale = Zenn::Aspect::LerpPortraitPhone(0.88f, 1.0f, false);
    } else if (Zenn::Aspect::isTabletPortrait() && tutorial) {
      y = -120.0f;
    }
    rt->SetAnchoredPosition({0.0f, y});
    content_->transform().SetLocalScale({scale, scale, 1.0f});
  }

  Ref<platform::Text> money = moneyText_;
  // Refreshed on each update of the window, so the pill follows money that changes while the shop
  // is open; the call below fills it at once.
  Zenn::ExtensionMethods::Update(window.get(), [money] { MoneyPill::Show(money.get(), SaveData::profile().money); });
  MoneyPill::Show(money.get(), SaveData::profile().money);

  // All markers start invisible, and LoadItemButton raises the alpha only for slots with an offer,
  // so a sold-out slot never shows one.
  for (auto& s : items) s.selection->color.a = 0.0f;
  // Must come before the slots are filled, since LoadItemButton counts the affordable ones.
  affordableItemCount = 0;
  auto offers = Offers();
  // Same order as Offers and the slots. The empty check below guards back(), which has no last
  // item to return for an empty ladder.
  std::vector<Item>* ladders[] = {&trailerItems, &ovenItems, &ingredientItems, &distanceItems};
  for (size_t i = 0; i < offers.size(); ++i) {
    if (offers[i]) LoadItemButton(items[i], *offers[i]);
    else if (!ladders[i]->empty()) ShowSoldOut(items[i], ladders[i]->back());
  }

  if (tutorial) {
    closeContainer_->SetActive(false);
    purchaseContainer_->SetActive(false);
  } else {
    cancelButton = closeButton_;
    closeButton_->onClick.AddListener([weak] {
      if (PopupManager::IsClosing()) return;
      auto self = weak.lock();
      if (!self) return;
      Zenn::Haptics::Light();
      Click();
      // All four offers have to be affordable. Once one ladder is sold out the count is at most 3,
      // and the close button always leads to the orders.
      if (self->affordableItemCount > 3) {
        // Not before fewer than all four offers are affordable.
        PopupManager::Close();
        // The message is queued ahead of the new shop, so the player reads it before shopping
        // again.
        PopupManager::AddToQueue(Message(kPlentyMessage));
        PopupManager::AddToQueue(std::make_shared<Shop>());
        return;
      }
      PopupManager::Close();
      PopupManager::AddToQueue(std::make_shared<Orders>());
    });
  }
  // Both buy buttons share this action, and Buy itself ignores a press while nothing is selected.
  auto buy = [weak] {
    if (auto self = weak.lock()) self->Buy();
  };
  detailsBuyButton_->onClick.AddListener(buy);
  purchaseButton->onClick.AddListener(buy);

  PopupFooter::Place(closeContainer_.get(), purchaseContainer_.get());
  if (tutorial) closeContainer_->SetActive(false);

  if (!tutorial)
    Zenn::ExtensionMethods::Update(window.get(), [weak] {
      if (auto self = weak.lock()) self->MoveButtons();
    });
  ShopAutoplay::Attach(*this);
}

// Runs on each update outside the tutorial, so the button's colour follows the money as well as
// the selection. With nothing chosen the colour is green and no price is read.
void Shop::MoveButtons() {
  const bool chosen = selectedItem != nullptr;
  PopupFooter::Slide(closeContainer_.get(), closeVelocity, purchaseContainer_.get(), purchaseVelocity, chosen);
  if (auto* img = purchaseButton ? purchaseButton->gameObject()->GetComponent<platform::Image>() : nullptr)
    img->color = chosen && !CanPay(selectedItem->price) ? red : green;
}

// Fills a slot that has an offer and counts it if the player can pay. The Item must belong to a
// static ladder, because the listeners and the icon callback keep using it after this call.
void Shop::LoadItemButton(Slot& slot, Item& item) {
  if (!slot.container) return;
  // The slot is blanked before LoadIcon is called, because an already loaded picture arrives
  // inside that call and would otherwise be wiped again.
  slot.icon->sprite.reset();
  slot.icon->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);  // shown once the picture is there
  Item* chosen = &item;
  Ref<platform::Image> icon = slot.icon;
  std::weak_ptr<Shop> weak = weak_from_this();
  // A listener left over from an earlier fill would make one tap count as two: the first would
  // select the item and the second would buy it.
  slot.button->onClick.RemoveAllListeners();
  slot.button->onClick.AddListener([weak, chosen, icon] {
    if (PopupManager::IsClosing()) return;
    auto self = weak.lock();
    if (!self) return;
    self->ShowItemDetails(chosen, icon.get());
    Click();
    Zenn::Haptics::Light();
  });
  slot.text->SetText(PriceText(item.price));
  if (CanPay(item.price)) {
    ++affordableItemCount;
    slot.background->color = greenFade;
  } else {
    slot.background->color = redFade;
  }
  item.LoadIcon([icon](const std::shared_ptr<platform::Sprite>& sprite) {
    // The picture may arrive after the window is gone, and the image reference is then empty.
    if (!icon) return;
    icon->sprite = sprite;
    icon->color = glm::vec4(1.0f);
  });
  Ref<platform::Image> selection = slot.selection;
  selection->color.a = 1.0f;
  // Updated from the slot (a hidden marker gets no per-frame call of its own).
  Zenn::ExtensionMethods::Update(slot.container.get(), [weak, selection, chosen] {
    auto self = weak.lock();
    // Each slot compares itself with selectedItem, so changing the selection moves the marker
    // without touching the old or the new slot.
    if (selection) selection->gameObject()->SetActive(self && self->selectedItem == chosen);
  });
}

// Leaves affordableItemCount alone, so a sold-out ladder never counts towards the four that hold
// the player in the shop.
void Shop::ShowSoldOut(Slot& slot, Item& last) {
  // The window's grey slot and "SOLD OUT" stay; the picture of the ladder's top item, faded,
  // shows what the player owns. The slot has no tap action, so it cannot be selected.
  if (!slot.icon) return;
  slot.icon->sprite.reset();
  slot.icon->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  Ref<platform::Image> icon = slot.icon;
  last.LoadIcon([icon](const std::shared_ptr<platform::Sprite>& sprite) {
    if (!icon) return;
    icon->sprite = sprite;
    icon->color = kSoldOutTint;
  });
}

void Shop::ShowItemDetails(Item* item, platform::Image* /*icon*/) {
  if (!item || !itemDetails) return;
  // This comes before any change to the panel, so the second tap on an item goes straight to Buy.
  if (item == selectedItem) {
    Buy();
    return;
  }
  selectedItem = item;
  title->SetActive(false);
  itemDetails->SetActive(true);
  priceText_->SetText(PriceText(item->price));
  // Coloured once, at selection, unlike the large buy button, which MoveButtons recolours.
  priceTag_->color = CanPay(item->price) ? green : red;
  nameText_->SetText(item->name);
  descriptionText_->SetText(item->description);
  Ref<platform::Image> big = detailsIcon_;
  big->sprite.reset();
  big->color.a = 0.0f;
  std::weak_ptr<Shop> weak = weak_from_this();
  item->LoadIcon([big, weak, item](const std::shared_ptr<platform::Sprite>& sprite) {
    auto self = weak.lock();
    // Guards against a late picture. If the player taps item 7 and then item 15 while 7 is still
    // loading, the picture of 7 finds another selection and is dropped.
    if (!big || !self || self->selectedItem != item) return;
    big->sprite = sprite;
    big->color = glm::vec4(1.0f);
  });
}

void Shop::Close() { PopupManager::Close(); }

// Stops if a popup is already closing, so a quick second press does not start another purchase.
// Every path after the close queues at least one popup.
void Shop::Buy() {
  if (PopupManager::IsClosing() || !selectedItem) return;
  Zenn::Haptics::Light();
  Click();
  Close();
  // The pointer leads into a static ladder and not into this shop, so the confirmation can still
  // use it after the shop is gone.
  Item* item = selectedItem;
  const bool tutorial = InTutorial();

  // A free item skips the confirmation and Item::Buy, so this branch does its own refusal check,
  // counting and sound. For a price of 0 Refusal looks only at whether the item is on offer, not
  // at the money.
  if (item->price == 0) {
    // The trailer cover, taken without asking.
    std::string refusal = item->Refusal(SaveData::profile().money);
    if (!refusal.empty()) {
      Debug::LogError("Error - Shop - " + refusal);
      PopupManager::AddToQueue(std::make_shared<Shop>());
      return;
    }
    // Taking the cover moves the trailer counter from 0 to 1, so the next shop offers the trailer
    // for 100.
    ++item->counter();
    Debug::Log("Shop - took the free " + item->name);
    Zenn::Delayer::DoAfterDelayUnscaled(0.5f, [] { Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("NewItem")); });
    auto m = Message(kCoverMessage);
    if (tutorial) {
      m->clickAction = [] { AdvanceTutorial(); };
    } else {
      // Outside the tutorial the player goes on shopping, as after every other purchase.
      m->clickAction = [] { PopupManager::AddToQueue(std::make_shared<Shop>()); };
    }
    PopupManager::AddToQueue(m);
    return;
  }
  // CanPay would refuse this money as well; the separate branch exists to log the cause.
  if (!std::isfinite(SaveData::profile().money)) {
    Debug::LogError("Error - Shop - the money is not a number; " + item->name + " is not sold");
    PopupManager::AddToQueue(Message(kCantAffordMessage));
    PopupManager::AddToQueue(std::make_shared<Shop>());
    return;
  }
  if (!CanPay(item->price)) {
    PopupManager::AddToQueue(Message(kCantAffordMessage));
    PopupManager::AddToQueue(std::make_shared<Shop>());
    return;
  }
  auto confirm = std::make_shared<Answered<Popups::TwoButtonNoTitle>>();
  confirm->message = "Buy " + item->name + " for <b><cspace=-3>" +
                     Zenn::ExtensionMethods::ToLocalCurrencyString(item->price) + "?";
  confirm->leftButtonAction = [] { PopupManager::AddToQueue(std::make_shared<Shop>()); };
  // Item::Buy checks offer and money again, because either may have changed while the question was
  // open.
  confirm->rightButtonAction = [item] { item->Buy(); };
  confirm->autoButton = [] { return 1; };
  PopupManager::AddToQueue(confirm);
}

}  // namespace game
