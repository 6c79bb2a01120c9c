// The order board and the shop played with the keys: the arrows walk the board's two rows of
// cards (wrapping at the edges), Enter on a card selects it as a tap does and Enter again
// takes the order; in the shop the focus reaches every item, Enter selects and then asks to
// buy, Escape answers the question "No" and then leaves the shop by its close button.
#include <gtest/gtest.h>

#include "game/board/board_test_env.h"
#include "platform/input/keyboard.h"
#include "zenn/controls.h"
#include "zenn/focus_navigator.h"

using namespace board_test;
using platform::Key;
using platform::Keyboard;
using Zenn::FocusNavigator;

namespace {

class BoardShopKeys : public BoardEnv {
 protected:
  void SetUp() override {
    BoardEnv::SetUp();
    wasInstalled_ = FocusNavigator::installed();
    FocusNavigator::Install();
    Zenn::Controls::Reset();
  }
  void TearDown() override {
    if (!wasInstalled_) FocusNavigator::Uninstall();
    Zenn::Controls::Reset();
    BoardEnv::TearDown();
  }
  void Hit(Key k) {
    Keyboard::FeedKeyDown(k);
    driver->Frame();
    Keyboard::FeedKeyUp(k);
    driver->Frame();
  }
  platform::Button* CardButton(size_t i) { return Board()->orderButtons.at(i)->button.get(); }
  // Tabs round until `target` has the focus; false when a whole round never reached it.
  bool TabTo(platform::Button* target) {
    for (int i = 0; i < 16 && FocusNavigator::focused() != target; ++i) Hit(Key::Tab);
    return FocusNavigator::focused() == target;
  }
  bool wasInstalled_ = false;
};

}  // namespace

TEST_F(BoardShopKeys, TheArrowsWalkTheCardsAndEnterSelectsThenTakesTheOrder) {
  std::shared_ptr<SaveData::Order> orders[4];
  for (int i = 0; i < 4; ++i) orders[i] = Put(i, 1 + i % 3);
  OpenBoard();
  ASSERT_TRUE(Board());
  ASSERT_EQ(Board()->orderButtons.size(), 4u);
  Hit(Key::Tab);
  ASSERT_TRUE(FocusNavigator::ringVisible());
  ASSERT_TRUE(TabTo(CardButton(0))) << "every card takes the focus";

  // The cards as they stand:  0 1 / 2 3.
  struct Step {
    Key key;
    size_t card;
  } steps[] = {{Key::Right, 1}, {Key::Down, 3}, {Key::Left, 2}, {Key::Up, 0}, {Key::Left, 1}};  // the last wraps
  for (const Step& s : steps) {
    Hit(s.key);
    EXPECT_EQ(FocusNavigator::focused(), CardButton(s.card)) << "key " << static_cast<int>(s.key);
  }

  Hit(Key::Enter);
  EXPECT_EQ(Board()->selectedOrder, orders[1]) << "Enter on a card selects it";
  EXPECT_EQ(Orders::currentOrder, nullptr);
  Hit(Key::Enter);
  EXPECT_EQ(Orders::currentOrder, orders[1]) << "and again takes the order";
  driver->RunSeconds(2.0f);
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "OvenQuick");
}

TEST_F(BoardShopKeys, TheShopsItemsTakeTheFocusAndEscapeSaysNoThenLeaves) {
  P().trailerItemsPurchased = 1;  // past the free cover
  ASSERT_FALSE(Shop::ovenItems.empty());
  P().money = Shop::ovenItems.front().price;  // the next oven and not everything: the shop can be left
  OpenShop();
  auto shop = ShopOpen();
  ASSERT_TRUE(shop);
  Hit(Key::Down);
  for (size_t i = 0; i < shop->items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(TabTo(shop->items[i].button.get()));
  }
  ASSERT_TRUE(TabTo(shop->items[1].button.get()));
  Hit(Key::Enter);  // selects the oven
  Hit(Key::Enter);  // and asks
  driver->RunSeconds(0.9f);
  ASSERT_TRUE(dynamic_cast<Zenn::Popups::TwoButtonNoTitle*>(Current())) << "the question to buy";
  const int ovens = P().ovenItemsPurchased;
  Hit(Key::Escape);
  Settle();
  EXPECT_EQ(P().ovenItemsPurchased, ovens) << "Escape never buys";
  ASSERT_TRUE(ShopOpen() && ShopOpen()->open()) << "back in the shop";

  Hit(Key::Escape);
  driver->RunSeconds(1.0f);
  EXPECT_FALSE(ShopOpen() && ShopOpen()->open()) << "Escape presses the shop's close";
}
