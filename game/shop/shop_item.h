#pragma once
// One upgrade of the shop. Its id (0 to 18, unique across the ladders) chooses its ladder and
// names its picture: the icon is loaded by address "item" + id (item_icons.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shop/shop.h"

namespace platform {
class Sprite;
}

namespace game {

class Shop::Item {
 public:
  enum class Ladder { trailer, oven, ingredient, distance };

  int id = 0;
  std::string name;
  std::string description;
  int price = 0;  // whole currency units; 0 is free
  std::shared_ptr<platform::Sprite> iconSprite;  // empty until loaded

  Item(int id, std::string name, std::string description, int price);

  // Carries out a confirmed purchase: the money goes, the ladder's counter goes up by one, the
  // "NewItem" sound plays and "<name> was purchased!" is queued with a fresh shop. Refused,
  // with a log line and a fresh shop, when the money is not a number, is short, or the ladder
  // no longer offers this item (a stale confirmation), so money never goes negative and no
  // counter passes its ladder.
  void Buy();
  // Why a purchase must not happen now ("" when it may).
  std::string Refusal(float money) const;

  // By id: below 6 trailers, below 10 ovens, below 14 ingredients, the rest range.
  Ladder ladder() const;
  // The profile counter of this item's ladder, and the ladder itself.
  int& counter() const;
  std::vector<Item>& items() const;
  int index() const;  // position in its ladder
  // The ladder's counter points at this item.
  bool offered() const;

  // Starts loading the picture (once); `done` runs on the main thread when it is there, at
  // once if it already is. A picture that cannot be made is logged and `done` never runs.
  void LoadIcon(std::function<void(const std::shared_ptr<platform::Sprite>&)> done);
  static std::string IconAddress(int id) { return "item" + std::to_string(id); }

 private:
  bool loading_ = false;
  std::vector<std::function<void(const std::shared_ptr<platform::Sprite>&)>> waiting_;
};

}  // namespace game
