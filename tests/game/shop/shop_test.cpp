// The shop pressed the way a player does: every ladder bought to its end, refusals, the free
// cover, the tutorial's shop, the plenty-of-money rule, what purchases change on the board,
// and purchases that must not happen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/board/board_test_env.h"
#include "game/story/tutorial.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zenn/extension_methods_text.h"

using namespace board_test;
using Item = game::Shop::Item;

namespace {

class ShopTest : public BoardEnv {
 protected:
  Shop::Slot& SlotOf(size_t i) { return ShopOpen()->items.at(i); }
  // Selects the slot's item and taps it again (the second tap buys).
  void BuyFromSlot(size_t i) {
    Tap(SlotOf(i).button->gameObject());
    Tap(SlotOf(i).button->gameObject());
    driver->RunSeconds(0.9f);
  }
  // The "Yes" of the confirmation, then the OK of the message; back in a fresh shop.
  void Confirm() {
    ASSERT_TRUE(dynamic_cast<Zenn::Popups::TwoButtonNoTitle*>(Current())) << Message();
    TapButton(1);
    driver->RunSeconds(0.9f);
    ASSERT_TRUE(dynamic_cast<Zenn::Popups::SingleButtonNoTitle*>(Current()));
    TapButton(0);
    Settle();
    ASSERT_TRUE(ShopOpen() && ShopOpen()->open());
  }
  static int& Counter(size_t slot) {
    auto& p = SaveData::profile();
    int* counters[4] = {&p.trailerItemsPurchased, &p.ovenItemsPurchased, &p.ingredientItemsPurchased,
                        &p.distanceItemsPurchased};
    return *counters[slot];
  }
  static std::vector<Item>& Ladder(size_t slot) {
    std::vector<Item>* ladders[4] = {&Shop::trailerItems, &Shop::ovenItems, &Shop::ingredientItems,
                                     &Shop::distanceItems};
    return *ladders[slot];
  }
};

}  // namespace

TEST_F(ShopTest, EveryLadderBoughtToItsEndLeavesExactlyTheMoneyOver) {
  struct Case {
    size_t slot;
    int total;
  };
  // Prices: trailers 0+100+275+450+800+1500, ovens 75+550+950+2000, ingredients 20+50+150+300,
  // range 30+175+250+500+1000.
  const Case cases[] = {{0, 3125}, {1, 3575}, {2, 520}, {3, 1955}};
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    P() = SaveData::Profile{};
    P().money = static_cast<float>(c.total) + 7.25f;
    const auto& ladder = Ladder(c.slot);
    for (size_t k = 0; k < ladder.size(); ++k) {
      OpenShop();
      ASSERT_EQ(Counter(c.slot), static_cast<int>(k));
      const bool free = ladder[k].price == 0;
      BuyFromSlot(c.slot);
      if (free) {
        ASSERT_EQ(Message(), Shop::kCoverMessage);
        TapButton(0);
        Settle();
      } else {
        ASSERT_EQ(Message(), "Buy " + ladder[k].name + " for <b><cspace=-3>" +
                                 Zenn::ExtensionMethods::ToLocalCurrencyString(ladder[k].price) + "?");
        Confirm();
      }
      PopupManager::Close();
      for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
    }
    EXPECT_EQ(Counter(c.slot), static_cast<int>(ladder.size()));
    EXPECT_FLOAT_EQ(P().money, 7.25f);
    // Sold out: the slot keeps the template's look, shows what was bought last, faded, and a
    // tap does nothing.
    OpenShop();
    EXPECT_EQ(SlotOf(c.slot).text->text, "<sprite=5> SOLD OUT");
    ASSERT_TRUE(ladder.back().iconSprite);
    EXPECT_EQ(SlotOf(c.slot).icon->sprite, ladder.back().iconSprite);
    EXPECT_EQ(SlotOf(c.slot).icon->color, Shop::kSoldOutTint);
    Tap(SlotOf(c.slot).button->gameObject());
    Tap(SlotOf(c.slot).button->gameObject());
    driver->RunSeconds(0.9f);
    EXPECT_TRUE(ShopOpen()->open());
    EXPECT_EQ(ShopOpen()->selectedItem, nullptr);
    EXPECT_EQ(Counter(c.slot), static_cast<int>(ladder.size()));
    PopupManager::Close();
    for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
  }
}

TEST_F(ShopTest, OneCoinShortIsRefusedAndExactlyEnoughIsAffordable) {
  P().trailerItemsPurchased = 1;  // past the free cover
  P().money = 99.0f;              // the Extra Large Trailer costs 100
  OpenShop();
  EXPECT_EQ(SlotOf(0).background->color, ShopOpen()->redFade);
  EXPECT_EQ(SlotOf(0).text->text, Zenn::ExtensionMethods::ToLocalCurrencyString(100));
  BuyFromSlot(0);
  EXPECT_EQ(Message(), Shop::kCantAffordMessage);
  TapButton(0);
  Settle();
  EXPECT_TRUE(ShopOpen()->open());
  EXPECT_EQ(P().trailerItemsPurchased, 1);
  EXPECT_FLOAT_EQ(P().money, 99.0f);

  PopupManager::Close();
  for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
  P().money = 100.0f;
  OpenShop();
  EXPECT_EQ(SlotOf(0).background->color, ShopOpen()->greenFade);
  Tap(SlotOf(0).button->gameObject());
  EXPECT_EQ(ShopOpen()->priceTag()->color, ShopOpen()->green);
  BuyFromSlot(0);  // the selected slot's second tap
  Confirm();
  EXPECT_EQ(P().trailerItemsPurchased, 2);
  EXPECT_FLOAT_EQ(P().money, 0.0f);
}

TEST_F(ShopTest, TheFreeCoverIsTakenWithoutAskingAndTheShopOpensAgain) {
  OpenShop();
  EXPECT_EQ(SlotOf(0).text->text, Shop::kFreeText);
  BuyFromSlot(0);
  EXPECT_EQ(Message(), Shop::kCoverMessage);
  EXPECT_EQ(P().trailerItemsPurchased, 1);
  EXPECT_FLOAT_EQ(P().money, 0.0f);
  TapButton(0);
  Settle();
  ASSERT_TRUE(ShopOpen() && ShopOpen()->open());
  EXPECT_EQ(SlotOf(0).text->text, Zenn::ExtensionMethods::ToLocalCurrencyString(100));
}

TEST_F(ShopTest, TheTutorialsShopSellsTheCoverAndCallsTheTutorialOn) {
  // The interview has just sent the player to the shop (its step 8 moved on to 9).
  game::Tutorial::instructionId = 9;
  platform::SceneManager::Register(
      "Tutorial", [] { platform::GameObject::Create("Tutorial")->AddComponent<game::Tutorial>(); });
  platform::SceneManager::LoadSceneNow("Tutorial");
  driver->Frame();
  ASSERT_TRUE(game::Tutorial::instance);
  OpenShop();
  auto shop = ShopOpen();
  EXPECT_FALSE(shop->closeContainer()->activeInHierarchy());
  EXPECT_FALSE(shop->purchaseContainer()->activeInHierarchy());
  Tap(SlotOf(0).button->gameObject());
  driver->RunSeconds(0.5f);
  EXPECT_FALSE(shop->purchaseContainer()->activeInHierarchy());  // not even with the cover chosen
  Tap(shop->detailsBuyButton()->gameObject());
  driver->RunSeconds(0.9f);
  EXPECT_EQ(Message(), Shop::kCoverMessage);
  EXPECT_EQ(game::Tutorial::instructionId, 9);
  TapButton(0);
  driver->RunSeconds(1.0f);
  EXPECT_EQ(game::Tutorial::instructionId, 10) << "the tutorial went on to its next text";
  EXPECT_FALSE(PopupManager::PopupShowing()) << "the tutorial leads on from here";
  EXPECT_EQ(P().trailerItemsPurchased, 1);
  game::Tutorial::instructionId = 0;
}

TEST_F(ShopTest, WithEnoughForEveryOfferTheShopCannotBeLeftUntilSomethingIsBought) {
  P().trailerItemsPurchased = 1;
  P().money = 400.0f;  // trailer 100, oven 75, pepperoni 20, range 30: all four affordable
  OpenShop();
  EXPECT_EQ(ShopOpen()->affordableItemCount, 4);
  Tap(ShopOpen()->closeButton()->gameObject());
  driver->RunSeconds(0.9f);
  EXPECT_EQ(Message(), Shop::kPlentyMessage);
  TapButton(0);
  Settle();
  ASSERT_TRUE(ShopOpen() && ShopOpen()->open());

  // 400 - 100 leaves 300: the next trailer (275) is still affordable, so buy an oven too.
  BuyFromSlot(0);
  Confirm();
  EXPECT_EQ(ShopOpen()->affordableItemCount, 4);
  BuyFromSlot(1);
  Confirm();
  EXPECT_EQ(ShopOpen()->affordableItemCount, 2);  // 225 left: pepperoni and the range sign
  Tap(ShopOpen()->closeButton()->gameObject());
  Settle();
  EXPECT_TRUE(dynamic_cast<Orders*>(Current()));
}

TEST_F(ShopTest, EachPurchaseChangesWhatTheBoardOffersNext) {
  // What the generator makes of the profile after a purchase: many orders, seeded.
  auto orders = [] {
    std::vector<std::shared_ptr<SaveData::Order>> made;
    for (int i = 0; i < 150; ++i) {
      P().orders.fill(nullptr);
      auto o = Orders::RandomOrder();
      if (o->IsPossible()) made.push_back(o);
    }
    return made;
  };
  auto maxCount = [](auto& v) {
    int m = 0;
    for (auto& o : v) m = std::max(m, o->pizzaCount());
    return m;
  };
  auto maxDistance = [](auto& v) {
    float m = 0;
    for (auto& o : v) m = std::max(m, o->distance());
    return m;
  };
  P().trailerItemsPurchased = 1;
  P().presetOrdersCreated = 12;  // past the first hand-made roads
  auto before = orders();
  EXPECT_EQ(maxCount(before), 3);
  std::set<game::Pizza::Type> typesBefore;
  for (auto& o : before) typesBefore.insert(o->pizzaTypes.begin(), o->pizzaTypes.end());
  EXPECT_EQ(typesBefore, (std::set<game::Pizza::Type>{game::Pizza::Type::margherita}));
  const float farBefore = maxDistance(before);

  P().money = 1000.0f;
  for (size_t slot : {0u, 2u, 3u}) {
    OpenShop();
    BuyFromSlot(slot);
    Confirm();
    PopupManager::Close();
    for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
  }
  EXPECT_FLOAT_EQ(P().money, 1000.0f - 100 - 20 - 30);
  auto after = orders();
  EXPECT_EQ(maxCount(after), 5);  // the Extra Large Trailer
  std::set<game::Pizza::Type> typesAfter;
  for (auto& o : after) typesAfter.insert(o->pizzaTypes.begin(), o->pizzaTypes.end());
  EXPECT_TRUE(typesAfter.count(game::Pizza::Type::pepperoni));  // Pepperoni
  EXPECT_GT(maxDistance(after), farBefore);                      // 250m range
  EXPECT_LE(maxDistance(after), 125.0f);
}

TEST_F(ShopTest, PurchasesThatMustNotHappenAreRefusedAndLogged) {
  struct Case {
    const char* what;
    float money;
    int counter;  // of the oven ladder when the confirmed purchase arrives
    const char* logged;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"not a number", nan, 0, "the money is not a number"},
      {"infinite", inf, 0, "the money is not a number"},
      {"short since confirming", 74.0f, 0, "does not cover"},
      {"bought already (a stale confirmation)", 500.0f, 1, "not on offer"},
      {"ladder full", 500.0f, 4, "not on offer"},
  };
  Item& electric = Shop::ovenItems[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    P() = SaveData::Profile{};
    P().money = c.money;
    P().ovenItemsPurchased = c.counter;
    platform::LogCapture log;
    electric.Buy();
    EXPECT_EQ(P().ovenItemsPurchased, c.counter);
    if (std::isfinite(c.money)) {
      EXPECT_FLOAT_EQ(P().money, c.money);
    }
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(PopupManager::QueueContains<Shop>());
    manager()->popupQueue.clear();
  }
  // The shop itself refuses money that is not a number before asking.
  P() = SaveData::Profile{};
  P().money = nan;
  OpenShop();
  BuyFromSlot(1);
  EXPECT_EQ(Message(), Shop::kCantAffordMessage);
  EXPECT_EQ(P().ovenItemsPurchased, 0);
}

// Every button of the shop and of what it leads to, pressed twice in quick succession (the
// second press lands while the first one's popup is closing): each acts once.
TEST_F(ShopTest, EveryButtonPressedTwiceActsOnce) {
  auto twice = [&](platform::GameObject* go) {
    Tap(go);
    Tap(go);
  };
  auto settleAll = [&] { driver->RunSeconds(0.9f); };
  P().trailerItemsPurchased = 1;
  P().money = 100.0f;  // the oven (75), not the trailer (100) as well afterwards
  OpenShop();
  Tap(SlotOf(1).button->gameObject());
  driver->RunSeconds(0.3f);  // the large buy button is up
  twice(ShopOpen()->purchaseButton->gameObject());
  EXPECT_EQ(PopupManager::QueueCount<Zenn::Popups::TwoButtonNoTitle>(), 1);
  settleAll();
  ASSERT_TRUE(dynamic_cast<Zenn::Popups::TwoButtonNoTitle*>(Current())) << Message();
  twice(Current()->Buttons()[1]->gameObject());  // Yes
  settleAll();
  EXPECT_EQ(P().ovenItemsPurchased, 1);
  EXPECT_FLOAT_EQ(P().money, 25.0f);
  ASSERT_EQ(Message(), Shop::ovenItems[0].name + " was purchased!");
  twice(Current()->Buttons()[0]->gameObject());  // OK
  EXPECT_EQ(PopupManager::QueueCount<Shop>(), 1);
  Settle();
  ASSERT_TRUE(ShopOpen() && ShopOpen()->open());
  twice(ShopOpen()->closeButton()->gameObject());
  EXPECT_EQ(PopupManager::QueueCount<Orders>(), 1);
  EXPECT_EQ(PopupManager::QueueCount<Shop>(), 0);
  Settle();
  ASSERT_TRUE(dynamic_cast<Orders*>(Current()));
  // The board's shop button: one shop.
  twice(Board()->shopButton()->gameObject());
  EXPECT_EQ(PopupManager::QueueCount<Shop>(), 1);
  EXPECT_EQ(PopupManager::QueueCount<Orders>(), 0);
}
