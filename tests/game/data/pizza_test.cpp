/*
 * Pins the pizza catalogue to literal values and checks that lookup and pricing agree with it. The
 * first test compares the table row by row and shows that GetInfo returns a reference into that
 * same table. The pricing test holds such a reference while it changes priceIncreaseCount in the
 * profile behind P(), so price() has to be worked out on each read as the base price plus the
 * profile's current increase.
 */
#include "game/data/pizza.h"

#include <gtest/gtest.h>

#include "data_test_env.h"

namespace {
using game::Pizza;
using T = Pizza::Type;
using I = Pizza::Ingredient;

class PizzaTest : public game_test::DataTest {};

TEST_F(PizzaTest, CatalogueRowsInTableOrder) {
  struct Row {
    T type;
    const char* name;
    std::vector<I> ingredients;
    float basePrice;
  };
  const std::vector<Row> expected = {
      {T::margherita, "Margherita Pizza", {I::tomato, I::cheese}, 8.99f},
      {T::pepperoni, "Pepperoni Pizza", {I::tomato, I::cheese, I::pepperoni}, 9.99f},
      {T::mushroom, "Mushroom Pizza", {I::tomato, I::cheese, I::mushroom}, 10.49f},
      {T::ham, "Ham Pizza", {I::tomato, I::cheese, I::ham}, 10.99f},
      {T::farmhouse, "Farmhouse Pizza", {I::tomato, I::cheese, I::ham, I::mushroom}, 12.99f},
      {T::meatFeast, "Meat Feast Pizza", {I::tomato, I::cheese, I::ham, I::pepperoni}, 13.99f},
      {T::pepper, "Pepper Pizza", {I::tomato, I::cheese, I::pepper}, 11.49f},
      {T::vegetable, "Vegetable Pizza", {I::tomato, I::cheese, I::pepper, I::mushroom}, 13.49f},
      {T::supreme, "Supreme Pizza", {I::tomato, I::cheese, I::ham, I::mushroom, I::pepper, I::pepperoni}, 14.99f},
  };
  const auto& infos = Pizza::pizzaInfos();
  // Stops the test on a size mismatch, because the loop indexes infos by positions in expected and
  // would read past the end of a shorter table.
  ASSERT_EQ(infos.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(infos[i].type, expected[i].type);
    EXPECT_EQ(infos[i].name, expected[i].name);
    EXPECT_EQ(infos[i].ingredients, expected[i].ingredients);
    EXPECT_FLOAT_EQ(infos[i].basePrice, expected[i].basePrice);
    // GetInfo finds the same row, not one at the enum's numeric position.
    EXPECT_EQ(&Pizza::GetInfo(expected[i].type), &infos[i]);
  }
  EXPECT_EQ(&Pizza::GetInfo(T::pepper), &infos[6]);
  EXPECT_EQ(Pizza::GetInfo(T::supreme).ingredients.size(), 6u);
  // No row has type 42, so the lookup has to throw instead of returning some other row.
  EXPECT_THROW(Pizza::GetInfo(static_cast<T>(42)), std::out_of_range);
}

TEST_F(PizzaTest, FreshRecordDefaults) {
  Pizza::PizzaInfo info;
  EXPECT_EQ(info.name, "Pizza");
  EXPECT_FLOAT_EQ(info.basePrice, 9.99f);
}

TEST_F(PizzaTest, PriceFollowsTheProfileOnEveryRead) {
  const auto& margherita = Pizza::GetInfo(T::margherita);
  // Indexed by the count and cumulative, not per step: after 3 increases a margherita costs 8.99 +
  // 6 = 14.99.
  const int increases[] = {0, 1, 3, 6, 11};
  for (int count = 0; count <= 4; ++count) {
    P().priceIncreaseCount = count;
    EXPECT_EQ(P().priceIncrease(), increases[count]);
    EXPECT_FLOAT_EQ(margherita.price(), 8.99f + increases[count]) << "after " << count << " increases";
    EXPECT_FLOAT_EQ(Pizza::GetInfo(T::supreme).price(), 14.99f + increases[count]);
  }
  // A damaged counter stays within the table instead of reading past it.
  P().priceIncreaseCount = 9;
  EXPECT_EQ(P().priceIncrease(), 11);
  P().priceIncreaseCount = -2;
  EXPECT_EQ(P().priceIncrease(), 0);
}

}  // namespace
