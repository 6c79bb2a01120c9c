#pragma once
// The shop played by the autopilot (--autopilot): it takes the free trailer cover first, then
// the delivery range whenever it can pay for it (the owner's news and the price rises wait
// for the range), and while saving up for that only what costs under half the next range
// item -- the cheaper of the next ingredient and trailer, ovens last -- and after the third
// price rise nothing but the range; one purchase per opening. With nothing to buy it closes
// the shop for the board.
namespace game {

class Shop;

class ShopAutoplay {
 public:
  static constexpr float kSavingShare = 0.5f;
  static void Attach(Shop& shop);
  // The slot (0 trailer, 1 oven, 2 ingredient, 3 range) the autopilot buys from next; -1
  // when it can afford nothing.
  static int NextPurchase();
};

}  // namespace game
