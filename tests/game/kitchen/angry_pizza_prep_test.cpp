// The staged kitchen played from the keyboard: T and C put the sauce and the cheese on and
// empty their plates, every H piles on more meat, and the customer's bubble moves on at the
// 1st, 3rd, 5th and 9th helping.
#include "game/kitchen/dough/angry_pizza_prep.h"
#include "kitchen_test_env.h"

namespace {

class AngryPizzaPrepTest : public kitchen_test::KitchenTest {
 protected:
  void Key(char k) {
    platform::Input::FeedKeyDown(k);
    Frames(1);
  }
};

TEST_F(AngryPizzaPrepTest, KeysToppingThePizzaAndMoveTheCustomerAlong) {
  Load(game::kAngryPizzaPrepScene);
  auto* angry = platform::GameObject::Find("Angry Pizza Prep")->GetComponent<game::AngryPizzaPrep>();
  ASSERT_EQ(angry->bubbles.size(), 5u);
  EXPECT_EQ(angry->bubbles[0]->transform().localScale().x, 0.0f);
  Seconds(1.5f);
  EXPECT_NEAR(angry->bubbles[0]->transform().localScale().x, 1.0f, 1e-3f) << "the first line after a second";

  EXPECT_FALSE(angry->tomatoPizza->gameObject()->activeSelf());
  Key('T');
  EXPECT_TRUE(angry->tomatoPizza->gameObject()->activeSelf());
  EXPECT_EQ(angry->tomatoPlate->mesh, angry->emptyPlate);
  EXPECT_NE(angry->cheesePlate->mesh, angry->emptyPlate);
  Key('x');  // any other key does nothing
  EXPECT_FALSE(angry->cheesePizza->gameObject()->activeSelf());
  Key('c');
  EXPECT_TRUE(angry->cheesePizza->gameObject()->activeSelf());
  EXPECT_EQ(angry->cheesePlate->mesh, angry->emptyPlate);

  const int bubbleAfter[] = {1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4};
  for (int h = 1; h <= 11; ++h) {
    SCOPED_TRACE(h);
    Key('h');
    EXPECT_EQ(angry->bubbleId(), bubbleAfter[h - 1]);
    EXPECT_EQ(angry->meatId(), std::min(h, static_cast<int>(angry->meatSprites.size())));
    EXPECT_EQ(angry->meatPizza->mesh, angry->meatSprites[static_cast<size_t>(angry->meatId() - 1)]);
    Seconds(0.6f);
    for (int b = 0; b < 5; ++b)
      EXPECT_NEAR(angry->bubbles[static_cast<size_t>(b)]->transform().localScale().x, b == angry->bubbleId() ? 1.0f : 0.0f,
                  1e-3f)
          << "one bubble at a time: " << b;
  }
}

}  // namespace
