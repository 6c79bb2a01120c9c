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
  const SaveData::Profile& profile = SaveData::profile();
  const float money = profile.money;
  auto offers = Shop::Offers();
  const bool tutorial = platform::SceneManager::activeSceneName() == "Tutorial";
  if (offers[0] && offers[0]->price == 0) return 0;
  if (tutorial || !std::isfinite(money)) return -1;
  // The delivery range first: the owner's news, and with it every price rise, waits for it.
  Shop::Item* range = offers[3];
  if (range && money >= static_cast<float>(range->price)) return 3;
  // Meanwhile, saving up for it: only what costs well under the next range item, and after the
  // third rise (the last range step the news waits for) nothing else at all. Of those, the
  // cheaper of the next ingredient and trailer; ovens only when nothing else is affordable.
  const float allowance = !range ? money
                          : profile.priceIncreaseCount >= 3 ? 0.0f
                                                            : kSavingShare * static_cast<float>(range->price);
  int best = -1;
  for (int slot : {2, 0, 1}) {
    Shop::Item* item = offers[static_cast<size_t>(slot)];
    const float price = item ? static_cast<float>(item->price) : 0.0f;
    if (!item || money < price || price > allowance) continue;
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
