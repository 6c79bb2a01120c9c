/*
 * Holds the four upgrade ladders and the rules for selling one of their items. An item's id leads
 * to its ladder, and the ladder to a purchase counter in the profile; an item is on offer when
 * that counter equals its position. Buy asks Refusal first and only then changes money and
 * counter. Pictures are loaded on demand and kept in the static items, so later shops reuse them.
 */
#include "game/shop/shop_item.h"

#include <cmath>

#include "game/autoplay/auto_answer.h"
#include "game/data/save_data.h"
#include "game/shop/item_icons.h"
#include "platform/assets/addressables.h"
#include "platform/core/debug.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/delayer.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"

namespace game {

using platform::Debug;

// The four ladders. The texts match what the upgrades do (capacities 3, 3, 5, 8, 10, 13, 15
// and ranges of 125 to 500 level units, shown as metres).
std::vector<Shop::Item> Shop::trailerItems = {
    {0, "Trailer Cover", "This cover will stop your pizzas falling out so easily", 0},
    {1, "Extra Large Trailer", "This trailer can hold 5 pizzas at once", 100},
    {2, "Second Trailer", "With this second trailer you can deliver even more pizzas", 275},
    {3, "Second Trailer Upgrade", "By upgrading your second trailer you can carry 10 pizzas in total!", 450},
    {4, "Third Trailer", "The more trailers you have, the more pizzas you can carry!", 800},
    {5, "Third Trailer Upgrade", "By upgrading your third trailer you can carry 15 pizzas in total!", 1500},
};
// Position is what counts: a purchase counter of 2 offers the third entry. Reordering or inserting
// entries therefore changes what existing profiles own.
std::vector<Shop::Item> Shop::ovenItems = {
    {6, "Electric Oven", "This oven will make cooking pizzas a bit easier!", 75},
    {7, "Brick Oven", "This traditional style oven makes it easy to cook good tasting pizzas!", 550},
    {8, "Conveyor Oven", "Thanks to the conveyor system, it is impossible to burn pizzas using this oven!", 950},
    {9, "Stone Oven", "Nothing beats a stone baked pizza, this oven makes it very easy to cook them", 2000},
};
// The ids must stay within the bounds that ladder() tests, here 10 to 13; a fifth ingredient would
// need those bounds and the ids after it moved.
std::vector<Shop::Item> Shop::ingredientItems = {
    {10, "Pepperoni", "Buying this ingredient will allow you to make pepperoni pizzas!", 20},
    {11, "Mushrooms", "A pizza classic, mushrooms will increase the size of your menu", 50},
    {12, "Ham", "Ham will allow you to make Farmhouse and Meat Feast pizzas!", 150},
    {13, "Peppers", "Peppers are the final ingredient in the high-priced Supreme Pizza", 300},
};
std::vector<Shop::Item> Shop::distanceItems = {
    {14, "250m Delivery Range", "Buying this allows you to accept orders from further away", 30},
    {15, "400m Delivery Range", "More distant deliveries means higher delivery fees!", 175},
    {16, "600m Delivery Range", "More distant deliveries means higher delivery fees!", 250},
    {17, "750m Delivery Range", "More distant deliveries means higher delivery fees!", 500},
    {18, "1000m Delivery Range", "More distant deliveries means higher delivery fees!", 1000},
};

Shop::Item::Item(int id_, std::string name_, std::string description_, int price_)
    : id(id_), name(std::move(name_)), description(std::move(description_)), price(price_) {}

// The tests run upwards, so each needs only its upper bound: id 9 fails the first and is an oven,
// while 14 and above fall through to the range.
Shop::Item::Ladder Shop::Item::ladder() const {
  if (id < 6) return Ladder::trailer;
  if (id < 10) return Ladder::oven;
  if (id < 14) return Ladder::ingredient;
  return Ladder::distance;
}

// Returns a reference into the profile, so incrementing the result is what records a purchase.
int& Shop::Item::counter() const {
  auto& p = SaveData::profile();
  switch (ladder()) {
    case Ladder::trailer: return p.trailerItemsPurchased;
    case Ladder::oven: return p.ovenItemsPurchased;
    case Ladder::ingredient: return p.ingredientItemsPurchased;
    default: return p.distanceItemsPurchased;
  }
}

std::vector<Shop::Item>& Shop::Item::items() const {
  switch (ladder()) {
    case Ladder::trailer: return trailerItems;
    case Ladder::oven: return ovenItems;
    case Ladder::ingredient: return ingredientItems;
    default: return distanceItems;
  }
}

// Searches by id instead of by address, so a copy of an item finds its place too.
int Shop::Item::index() const {
  const auto& ladderItems = items();
  for (size_t i = 0; i < ladderItems.size(); ++i)
    if (ladderItems[i].id == id) return static_cast<int>(i);
  return -1;
}

// The first test matters when the id is in no ladder: index() is then -1, and a damaged counter of
// -1 would match it.
bool Shop::Item::offered() const { return index() >= 0 && counter() == index(); }

// The offer is checked first and applies to free items as well; the two money checks are for
// priced ones.
std::string Shop::Item::Refusal(float money) const {
  if (!offered())
    return name + " is not on offer (its ladder's counter is " + std::to_string(counter()) + "); nothing is sold";
  // Must be asked separately, since comparing a NaN with the price below gives false and the sale
  // would go through.
  if (price > 0 && !std::isfinite(money)) return "the money is not a number; " + name + " is not sold";
  if (price > 0 && money < static_cast<float>(price)) return "the money does not cover " + name + "; nothing is sold";
  return "";
}

// Refusal runs again here because the confirmation was built earlier and the counter or the money
// may have moved since. Nothing is changed before it passes.
void Shop::Item::Buy() {
  auto& profile = SaveData::profile();
  std::string refusal = Refusal(profile.money);
  if (!refusal.empty()) {
    Debug::LogError("Error - Shop - " + refusal);
    Zenn::PopupManager::AddToQueue(std::make_shared<Shop>());
    return;
  }
  Zenn::Delayer::DoAfterDelayUnscaled(0.5f, [] { Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("NewItem")); });
  // Refusal has made sure that the money covers the price, so this ends at 0 or above: 300 less
  // 275 leaves 25.
  profile.money -= static_cast<float>(price);
  auto message = std::make_shared<Answered<Zenn::Popups::SingleButtonNoTitle>>();
  message->message = name + " was purchased!";
  Zenn::PopupManager::AddToQueue(message);
  Zenn::PopupManager::AddToQueue(std::make_shared<Shop>());
  ++counter();
  Debug::Log("Shop - bought " + name + " for " + std::to_string(price) + "; " + std::to_string(profile.money) +
             " left");
}

// A request meets one of three states: picture present, answered at once; load under way, the
// callback joins the waiting list; neither, a load starts. A slot and the details panel asking for
// the same item thus share one load.
void Shop::Item::LoadIcon(std::function<void(const std::shared_ptr<platform::Sprite>&)> done) {
  if (iconSprite) {
    if (done) done(iconSprite);
    return;
  }
  if (done) waiting_.push_back(std::move(done));
  if (loading_) return;
  loading_ = true;
  ItemIcons::RegisterLoader();
  Item* self = this;  // the ladders are static: their items live as long as the program
  platform::Addressables::LoadAssetAsync<ItemIcon>(IconAddress(id), [self](platform::AsyncHandle<ItemIcon>& h) {
    // Cleared on failure too, so the next request after a failed load tries again.
    self->loading_ = false;
    if (!h.result || !h.result->sprite) {
      Debug::LogError("Error - Shop - no picture at address " + h.address);
      self->waiting_.clear();
      return;
    }
    self->iconSprite = h.result->sprite;
    // The list is moved out before the callbacks run, so one that calls LoadIcon again cannot
    // change the vector being walked. iconSprite is already set by then, and such a call is
    // answered at once.
    auto waiting = std::move(self->waiting_);
    self->waiting_.clear();
    for (auto& w : waiting) w(self->iconSprite);
  });
}

}  // namespace game
