// The order-progress bar: for each place of the cycle the stamper presses the right place,
// the earlier stamps are already there, and only the fifth order empties the bar; a receipt
// button pressed mid-animation stops it and slides the bar up.
#include <gtest/gtest.h>

#include "game/kitchen/rewards/progress_bubbles.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "rewards_fixture.h"

using game::ProgressBubbles;

namespace {

class ProgressBubblesTest : public rewards_test::RewardsTest {
 protected:
  ProgressBubbles* Make() {
    canvas = platform::GameObject::Create("Progress Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->SetActive(false);
    ProgressBubbles* b = ProgressBubbles::Build(canvas);
    driver->Frame();
    return b;
  }
  std::vector<bool> StampsShown(ProgressBubbles* b) {
    std::vector<bool> out;
    for (auto& s : b->stamps) out.push_back(s && s->activeSelf());
    return out;
  }
  float BarY(ProgressBubbles* b) { return b->bar->anchoredPosition().y; }

  platform::GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(ProgressBubblesTest, EachPlaceOfTheCycleIsStampedAndOnlyTheFifthEmptiesTheBar) {
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    // The receipt has just counted the order: it is the (k+1)th of its cycle.
    game::SaveData::profile().ordersCompleted = 5 * 3 + k + 1;
    ProgressBubbles* b = Make();
    ASSERT_TRUE(b);
    canvas->SetActive(true);
    EXPECT_EQ(ProgressBubbles::instance.get(), b);
    driver->Frame();
    std::vector<bool> before(5, false);
    for (int i = 0; i < k; ++i) before[static_cast<size_t>(i)] = true;
    EXPECT_EQ(StampsShown(b), before);
    EXPECT_FLOAT_EQ(b->stamper->transform().localPosition().x, 170.0f * k - 340.0f);
    EXPECT_FLOAT_EQ(b->stamper->alpha(), 0.0f);
    EXPECT_GT(BarY(b), 100.0f);  // coming down from out of view

    // In view after the slide; pressed (fully opaque, at its size) by 1.0 s; stamped after it.
    driver->RunSeconds(0.55f);
    EXPECT_NEAR(BarY(b), -150.0f, 1e-3f);
    driver->RunSeconds(0.5f);
    EXPECT_NEAR(b->stamper->alpha(), 1.0f, 1e-3f);
    EXPECT_NEAR(b->stamper->transform().localScale().x, 1.0f, 1e-3f);
    driver->RunSeconds(0.1f);
    std::vector<bool> after = before;
    after[static_cast<size_t>(k)] = true;
    EXPECT_EQ(StampsShown(b), after);
    driver->RunSeconds(0.55f);  // lifted
    EXPECT_NEAR(b->stamper->alpha(), 0.0f, 1e-3f);
    EXPECT_NEAR(b->stamper->transform().localScale().x, 2.0f, 1e-3f);

    // The fifth order slides the full bar away, empties it and brings it back.
    driver->RunSeconds(0.95f);
    if (k == 4) {
      EXPECT_NEAR(BarY(b), 150.0f, 1e-3f);
      EXPECT_EQ(StampsShown(b), std::vector<bool>(5, false));
      driver->RunSeconds(0.7f);
    } else {
      EXPECT_EQ(StampsShown(b), after);
    }
    EXPECT_NEAR(BarY(b), -150.0f, 1e-3f);
    platform::GameObject::Destroy(canvas);
    driver->Frame();
  }
}

TEST_F(ProgressBubblesTest, HidingMidAnimationStopsItAndSlidesTheBarUp) {
  game::SaveData::profile().ordersCompleted = 5;  // the fifth: the longest animation
  ProgressBubbles* b = Make();
  canvas->SetActive(true);
  driver->RunSeconds(0.7f);  // in view, the stamper on its way down
  b->HideBar();
  driver->Frame();
  EXPECT_GT(BarY(b), -150.0f);
  driver->RunSeconds(0.25f);
  EXPECT_NEAR(BarY(b), 150.0f, 1e-3f);
  // The stamp was never pressed and the bar stays up.
  driver->RunSeconds(3.0f);
  EXPECT_NEAR(BarY(b), 150.0f, 1e-3f);
  EXPECT_FALSE(b->stamps[4]->activeSelf());
}
