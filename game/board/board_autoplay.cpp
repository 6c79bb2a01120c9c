#include "game/board/board_autoplay.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/autoplay/auto_answer.h"
#include "game/board/order_button.h"
#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/shop/shop.h"
#include "game/shop/shop_item.h"
#include "platform/core/core.h"

namespace game {

namespace {

float g_gaveUpAt = -1.0e9f;

// What an order is worth for the time it takes: its value over its road, plus a stretch of
// road for the kitchen and the screens around every order.
float ValueOf(const SaveData::Order& o) {
  try {
    return o.GetValue() / (std::max(0.0f, o.distance()) + BoardAutoplay::kRoundOverhead);
  } catch (const std::exception&) {
    return 0.0f;
  }
}

platform::GameObject* Decide(Orders& board) {
  if (!board.open() || board.accepted()) return nullptr;
  Orders::OrderButton* selected = nullptr;
  Orders::OrderButton* best = nullptr;
  Orders::OrderButton* impossible = nullptr;
  for (auto& card : board.orderButtons) {
    if (!card->order || card->changingOrder || !card->gameObject) continue;
    if (card->order == board.selectedOrder) selected = card.get();
    if (card->order->IsPossible()) {
      if (!best || ValueOf(*card->order) > ValueOf(*best->order)) best = card.get();
    } else if (!impossible) {
      impossible = card.get();
    }
  }
  if (best) return best->gameObject.get();  // the first tap selects it, the second accepts
  const float now = platform::Time::unscaledTime();
  if (now - g_gaveUpAt < BoardAutoplay::kPatience) return nullptr;
  if (selected) return selected->gameObject.get();  // accepting it explains what is missing
  return impossible ? impossible->gameObject.get() : nullptr;
}

}  // namespace

void BoardAutoplay::Attach(Orders& board) {
  std::weak_ptr<Orders> weak = board.weak_from_this();
  AutoAnswer::Attach(board, [weak]() -> platform::GameObject* {
    auto b = weak.lock();
    return b ? Decide(*b) : nullptr;
  });
}

int BoardAutoplay::AnswerImpossibleOrder() {
  for (Shop::Item* item : Shop::Offers()) {
    const float money = SaveData::profile().money;
    if (item && std::isfinite(money) && money >= static_cast<float>(item->price)) return 1;
  }
  g_gaveUpAt = platform::Time::unscaledTime();
  return 0;
}

}  // namespace game
