#pragma once
// The shop played by the autopilot (--autopilot): it takes the free trailer cover first, then
// buys what it can afford, in the order that opens more and better orders -- ingredients (new
// pizzas), trailers (more pizzas a ride), range (longer, better paid rides), ovens last --
// cheapest first within that, one purchase per opening; with nothing affordable it closes the
// shop for the board.
namespace game {

class Shop;

class ShopAutoplay {
 public:
  static void Attach(Shop& shop);
  // The slot (0 trailer, 1 oven, 2 ingredient, 3 range) the autopilot buys from next; -1
  // when it can afford nothing.
  static int NextPurchase();
};

}  // namespace game
