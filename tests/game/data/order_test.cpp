// The order record's rules: distance, fee, value and whether the player can take it.
#include <gtest/gtest.h>

#include "data_test_env.h"
#include "platform/core/debug.h"

namespace {
using game::Pizza;
using game::SaveData;
using T = Pizza::Type;
using Order = SaveData::Order;

// Orders are built by hand, so nothing here depends on the random generator. The profile is that
// of a new player, with room for three pizzas, a range of 90 and only margherita unlocked, and
// each expectation follows from those limits.
class OrderTest : public game_test::DataTest {};

TEST_F(OrderTest, ConstructionKeepsPizzasAndClearsTheRest) {
  Order o({T::ham, T::ham, T::margherita});
  EXPECT_EQ(o.pizzaCount(), 3);
  EXPECT_EQ(o.droppedPizzas, std::vector<bool>(3, false));
  EXPECT_TRUE(o.levelPieceIds.empty());
  EXPECT_FALSE(o.isTutorial);
  EXPECT_FLOAT_EQ(o.pizzaScore, 0.0f);
  // Resetting must clear the flags but keep one per pizza, since the list is expected to stay as
  // long as the order.
  o.droppedPizzas[1] = true;
  o.ResetDroppedPizzas();
  EXPECT_EQ(o.droppedPizzas, std::vector<bool>(3, false));
  EXPECT_EQ(Order().pizzaCount(), 0);
}

TEST_F(OrderTest, DistanceIsStartPlusSectionsMinus15) {
  // Against the shipped sections: "s0" and "ce" are 25 each.
  auto o = MakeOrder({T::margherita}, {"c7", "ce"});
  float expected = game::LevelInfo::GetLevelInfo("s0").distance +
                   game::LevelInfo::GetLevelInfo("c7").distance +
                   game::LevelInfo::GetLevelInfo("ce").distance - 15.0f;
  EXPECT_FLOAT_EQ(o->distance(), expected);
}

TEST_F(OrderTest, DeliveryFeeRoundsToHalvesWithTiesToEven) {
  struct Case {
    float distance, fee;
  };
  // The fee is 1 + distance / 50, rounded to a half, less 0.01. A distance of 599 gives 12.98,
  // which rounds to 13 and costs 12.99. The tied inputs are exact in binary, so they really are
  // ties.
  const Case cases[] = {
      {100, 2.99f}, {125, 3.49f}, {200, 4.99f}, {0, 0.99f}, {75, 2.49f},
      {12.5f, 0.99f},  // 1.25 is a tie between 1 and 1.5: even multiple (1.0) wins
      {37.5f, 1.99f},  // 1.75: tie between 1.5 and 2, even multiple (2.0)
      {13, 1.49f},     // 1.26 is past the tie
      {599, 12.99f},
  };
  for (const auto& c : cases) {
    // "s0" is 15 in the flat table and cancels the 15 taken off, so the order's distance is
    // exactly the case's number.
    UseFlatTable({{"x", c.distance}});
    auto o = MakeOrder({T::margherita}, {"x"});
    EXPECT_FLOAT_EQ(o->GetDeliveryFee(), c.fee) << "distance " << c.distance;
  }
}

TEST_F(OrderTest, ValueIsCurrentPricesPlusFee) {
  UseFlatTable({{"x", 100}});
  auto o = MakeOrder({T::margherita, T::margherita, T::margherita}, {"x"});
  EXPECT_FLOAT_EQ(o->GetValue(), 3 * 8.99f + 2.99f);
  // An order made before a price increase is valued at the new prices.
  P().priceIncreaseCount = 2;
  // The same order object is asked again: two increases add 3 to each pizza and leave the fee
  // alone, so 29.96 becomes 38.96.
  EXPECT_FLOAT_EQ(o->GetValue(), 3 * (8.99f + 3) + 2.99f);
  auto mixed = MakeOrder({T::supreme, T::pepper}, {"x"});
  EXPECT_FLOAT_EQ(mixed->GetValue(), 14.99f + 3 + 11.49f + 3 + 2.99f);
}

TEST_F(OrderTest, IsPossibleTestsCapacityThenIngredientsThenDistance) {
  // The range test is inclusive: 90 passes and 90.01 does not.
  UseFlatTable({{"near", 90}, {"far", 90.01f}, {"veryfar", 400}});
  struct Case {
    const char* what;
    std::vector<T> pizzas;
    const char* piece;
    bool possible;
    const char* message;
  };
  // Rows that break two limits fix which message wins: capacity before ingredients, ingredients
  // before distance. An order that can be taken has no reason to give and yields "Error".
  const std::vector<Case> cases = {
      {"fits", {T::margherita, T::margherita, T::margherita}, "near", true, "Error"},
      {"range equal to distance", {T::margherita}, "near", true, "Error"},
      {"a hundredth too far", {T::margherita}, "far", false, Order::kDistanceMessage},
      {"too big and too far", std::vector<T>(4, T::margherita), "veryfar", false, Order::kCapacityMessage},
      {"too big and locked", {T::ham, T::ham, T::ham, T::ham}, "near", false, Order::kCapacityMessage},
      {"locked and too far", {T::pepperoni}, "veryfar", false, Order::kIngredientsMessage},
      {"locked", {T::margherita, T::supreme}, "near", false, Order::kIngredientsMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = MakeOrder(c.pizzas, {c.piece});
    EXPECT_EQ(o->IsPossible(), c.possible);
    EXPECT_EQ(o->GetImpossibleMessage(), c.message);
  }
}

TEST_F(OrderTest, ImpossibleTextsAreTheGamesOwn) {
  // The other tests compare with the constants, so only these literals notice a change of wording.
  EXPECT_STREQ(Order::kCapacityMessage,
               "You can't carry enough pizzas in your trailer. Go to the shop to upgrade your trailer capacity");
  EXPECT_STREQ(Order::kIngredientsMessage,
               "You don't have access to all the ingredients you need. Go to the shop to buy more ingredients");
  EXPECT_STREQ(Order::kDistanceMessage,
               "This order is too far away. Go to the shop to upgrade your maximum order distance");
}

TEST_F(OrderTest, UnknownSectionMakesTheOrderImpossibleAndIsLogged) {
  auto o = MakeOrder({T::margherita}, {"c7", "zz9"});
  platform::LogCapture log;
  // The failed lookup logs and throws. IsPossible catches that, logs its own line and answers
  // false, while distance() lets the exception through to its caller.
  EXPECT_FALSE(o->IsPossible());
  EXPECT_EQ(log.Count("Error - couldn't find level info with id zz9"), 1);
  EXPECT_EQ(log.Count("ERROR - Order.IsPossible broke. Reason: "), 1);
  EXPECT_THROW(o->distance(), std::out_of_range);

  // The capacity test comes first: a too-large order never reaches the section lookup.
  log.Clear();
  auto big = MakeOrder(std::vector<T>(9, T::margherita), {"zz9"});
  EXPECT_FALSE(big->IsPossible());
  EXPECT_FALSE(log.Contains("zz9"));
  EXPECT_EQ(big->GetImpossibleMessage(), Order::kCapacityMessage);

  // The message for such an order does not throw either.
  log.Clear();
  // This is the same text a possible order gives, so the message alone cannot tell the two apart;
  // IsPossible has to be asked.
  EXPECT_EQ(o->GetImpossibleMessage(), "Error");
  EXPECT_TRUE(log.Contains("Error - couldn't find level info with id zz9"));
}

}  // namespace
