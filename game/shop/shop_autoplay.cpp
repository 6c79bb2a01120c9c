#include "game/shop/shop_autoplay.h"

#include <cmath>

#include "game/autoplay/auto_answer.h"
#include "game/data/save_data.h"
#include "game/shop/shop.h"
#include "game/shop/shop_item.h"
#include "platform/core/core.h"
#include "platform/ui/button.h"

namespace game {

int ShopAutoplay::NextPurchase() {
  const float money = SaveData::profile().money;
  auto offers = Shop::Offers();
  const bool tutorial = platform::SceneManager::activeSceneName() == "Tutorial";
  // Slot order of preference: ingredient, trailer, range, oven.
  static const int kPreference[4] = {2, 0, 3, 1};
  if (offers[0] && offers[0]->price == 0) return 0;
  if (tutorial || !std::isfinite(money)) return -1;
  int best = -1;
  for (int slot : kPreference) {
    Shop::Item* item = offers[static_cast<size_t>(slot)];
    if (!item || money < static_cast<float>(item->price)) continue;
    // Ovens only when nothing else is affordable; otherwise the cheapest of the rest.
    if (best >= 0 && (slot == 1 || offers[static_cast<size_t>(best)]->price <= item->price)) continue;
    best = slot;
  }
  return best;
}

void ShopAutoplay::Attach(Shop& shop) {
  std::weak_ptr<Shop> weak = shop.weak_from_this();
  AutoAnswer::Attach(shop, [weak]() -> platform::GameObject* {
    auto s = weak.lock();
    if (!s || !s->open()) return nullptr;
    int slot = NextPurchase();
    if (slot < 0) {
      platform::Button* close = s->closeButton();
      return close && close->gameObject()->activeInHierarchy() ? close->gameObject() : nullptr;
    }
    // A first tap shows the item, a second buys it.
    auto& button = s->items[static_cast<size_t>(slot)].button;
    return button ? button->gameObject() : nullptr;
  });
}

}  // namespace game
