// The profile's progression rules: what the purchases and the experience unlock.
#include <gtest/gtest.h>

#include "data_test_env.h"

namespace {
using game::Pizza;
using game::SaveData;
using T = Pizza::Type;
using I = Pizza::Ingredient;

class ProgressionTest : public game_test::DataTest {};

TEST_F(ProgressionTest, BrandNewProfile) {
  EXPECT_EQ(SaveData::GetCapacity(), 3);
  EXPECT_FLOAT_EQ(SaveData::GetDistanceUnlocked(), 90.0f);
  EXPECT_EQ(SaveData::GetAvailablePizzaTypes(), std::vector<T>{T::margherita});
  EXPECT_FALSE(P().vipOrder());
  EXPECT_EQ(P().priceIncrease(), 0);
  EXPECT_EQ(P().nextOrderId, 1);
  // The count starts at 3, not 0, and the starting range of 90 depends on it: the range test below
  // expects 95 at 4 completed.
  EXPECT_EQ(P().ordersCompleted, 3);
  for (auto& slot : P().orders) EXPECT_EQ(slot, nullptr);
}

TEST_F(ProgressionTest, CapacityAndBigTrailersByTrailerItems) {
  struct Case {
    int items, capacity;
    bool big0, big1, big2;
  };
  // Big trailers open at 2, 4 and 6 items. The counts 9 and -1 are set directly on the profile,
  // and must answer like 6 and 0.
  const Case cases[] = {
      {0, 3, false, false, false}, {1, 3, false, false, false}, {2, 5, true, false, false},
      {3, 8, true, false, false},  {4, 10, true, true, false},  {5, 13, true, true, false},
      {6, 15, true, true, true},   {9, 15, true, true, true},   {-1, 3, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("trailer items " + std::to_string(c.items));
    P().trailerItemsPurchased = c.items;
    EXPECT_EQ(SaveData::GetCapacity(), c.capacity);
    EXPECT_EQ(SaveData::BigTrailerUnlocked(0), c.big0);
    EXPECT_EQ(SaveData::BigTrailerUnlocked(1), c.big1);
    EXPECT_EQ(SaveData::BigTrailerUnlocked(2), c.big2);
    // An index past the last big trailer answers as index 2 does.
    EXPECT_EQ(SaveData::BigTrailerUnlocked(7), c.big2);
  }
}

TEST_F(ProgressionTest, RangeByItemsAndExperience) {
  struct Case {
    int items, completed;
    float range;
  };
  // With no range items, experience adds 5 per completed order and stops at 100, so 40 completed
  // gives no more than 5. From 5 items on, the range stays at 500.
  const Case cases[] = {
      {0, 3, 90}, {0, 4, 95}, {0, 5, 100}, {0, 40, 100}, {1, 3, 125},
      {2, 3, 200}, {3, 3, 300}, {4, 3, 375}, {5, 3, 500}, {8, 3, 500},
  };
  for (const auto& c : cases) {
    // Both counts are set for each case because the profile carries over between iterations and
    // either one changes the range.
    P().distanceItemsPurchased = c.items;
    P().ordersCompleted = c.completed;
    EXPECT_FLOAT_EQ(SaveData::GetDistanceUnlocked(), c.range)
        << c.items << " range items, " << c.completed << " completed";
  }
}

TEST_F(ProgressionTest, IngredientsPizzaTypesAndNextUnlockInTableOrder) {
  struct Case {
    int items;
    std::vector<I> unlocked;
    std::vector<T> available;
    std::optional<T> next;
  };
  // A pizza becomes available once all its ingredients are unlocked, so one purchase can open
  // several: the third item unlocks ham, which opens ham, farmhouse and meatFeast together. The
  // next type is the first table row still locked, or nullopt when none is left.
  const std::vector<Case> cases = {
      {0, {I::cheese, I::tomato}, {T::margherita}, T::pepperoni},
      {1, {I::cheese, I::tomato, I::pepperoni}, {T::margherita, T::pepperoni}, T::mushroom},
      {2, {I::cheese, I::tomato, I::pepperoni, I::mushroom}, {T::margherita, T::pepperoni, T::mushroom}, T::ham},
      {3, {I::cheese, I::tomato, I::pepperoni, I::mushroom, I::ham},
       {T::margherita, T::pepperoni, T::mushroom, T::ham, T::farmhouse, T::meatFeast}, T::pepper},
      {4, {I::cheese, I::tomato, I::pepperoni, I::mushroom, I::ham, I::pepper},
       {T::margherita, T::pepperoni, T::mushroom, T::ham, T::farmhouse, T::meatFeast, T::pepper,
        T::vegetable, T::supreme},
       std::nullopt},
  };
  const I all[] = {I::cheese, I::tomato, I::pepperoni, I::mushroom, I::ham, I::pepper};
  for (const auto& c : cases) {
    SCOPED_TRACE("ingredient items " + std::to_string(c.items));
    P().ingredientItemsPurchased = c.items;
    // Goes through the locked ingredients too, so one that unlocks too early fails as well.
    for (I ing : all) {
      bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), ing) != c.unlocked.end();
      EXPECT_EQ(SaveData::IngredientUnlocked(ing), expected) << "ingredient " << static_cast<int>(ing);
    }
    // Vector equality also compares order, so the types must come back in catalogue order.
    EXPECT_EQ(SaveData::GetAvailablePizzaTypes(), c.available);
    EXPECT_EQ(SaveData::GetNextPizzaTypeToUnlock(), c.next);
  }
}

TEST_F(ProgressionTest, VipOrderEveryFifthFromTheSecondOrder) {
  for (int completed = 0; completed <= 25; ++completed) {
    P().ordersCompleted = completed;
    // An order is VIP when completed + 1 is a multiple of 5. A new profile starts at 3, so its
    // second order, taken at 4 completed, is the first VIP one.
    bool expected = completed == 4 || completed == 9 || completed == 14 || completed == 19 ||
                    completed == 24;
    EXPECT_EQ(P().vipOrder(), expected) << completed << " completed";
  }
}

}  // namespace
