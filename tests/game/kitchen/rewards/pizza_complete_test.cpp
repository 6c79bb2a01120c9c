// The pizza-complete cards: the picture and grade each score shows at the table's edges
// (burnt included), and a card on screen as the player sees it: only the chosen picture and
// badge, the badge springing up with its sound, then the glint sweeping across it.
#include <gtest/gtest.h>

#include "game/kitchen/rewards/pizza_complete.h"
#include "game/kitchen/rewards/shine_wipe.h"
#include "platform/ui/image.h"
#include "rewards_fixture.h"

using game::PizzaComplete;
using game::PizzaCompleteQuick;

namespace {

class PizzaCompleteTest : public rewards_test::RewardsTest {
 protected:
  // The index of the one active child of window child `group` (-1: none or several).
  int Shown(int group) {
    platform::Transform* g = current()->window->transform().GetChild(group);
    int shown = -1;
    for (int i = 0; i < g->childCount(); ++i)
      if (g->GetChild(i)->gameObject()->activeSelf()) shown = shown == -1 ? i : -2;
    return shown < 0 ? -1 : shown;
  }
  platform::Transform* Grades() { return current()->window->transform().GetChild(4); }
  float ShineOffset() {
    auto* img = Grades()->gameObject()->GetComponentInChildren<platform::Image>(true);
    return img && img->material ? img->material->GetTextureOffset(game::ShineWipe::kProperty).x : -99.0f;
  }
};

}  // namespace

TEST_F(PizzaCompleteTest, PicturesAndGradesAtTheEdgesOfTheTable) {
  struct Case {
    float score;
    int picture, grade, quickGrade;
  } cases[] = {
      {0.0f, 0, 4, 2},     {0.25f, 0, 4, 2},    {0.2501f, 0, 3, 2}, {0.545f, 0, 3, 2}, {0.5451f, 1, 2, 1},
      {0.755f, 1, 2, 1},   {0.7551f, 1, 1, 1},  {0.92f, 1, 1, 1},   {0.9201f, 2, 0, 0}, {1.0f, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(PizzaComplete::PictureFor(c.score, false), c.picture);
    EXPECT_EQ(PizzaCompleteQuick::PictureFor(c.score), c.picture);
    EXPECT_EQ(PizzaComplete::GradeFor(c.score), c.grade);
    EXPECT_EQ(PizzaCompleteQuick::GradeFor(c.score), c.quickGrade);
    // A burnt pizza looks raw-ish whatever its score, and keeps the grade its score earns.
    EXPECT_EQ(PizzaComplete::PictureFor(c.score, true), 0);
  }
}

TEST_F(PizzaCompleteTest, TheCardShowsItsPictureAndBadgeThenSpringsAndSweepsTheGlint) {
  struct Case {
    bool quick, burnt;
    float score;
    float sweepTo;
  } cases[] = {{false, false, 0.8f, 0.8f}, {false, true, 0.95f, 0.8f}, {true, false, 0.6f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.quick ? "quick " : "full ") << c.score << (c.burnt ? " burnt" : ""));
    game::Orders::currentOrder->pizzaScore = c.score;
    platform::LogCapture log;
    if (c.quick) {
      Zenn::PopupManager::AddToQueue(std::make_shared<PizzaCompleteQuick>());
    } else {
      auto card = std::make_shared<PizzaComplete>();
      card->burnt = c.burnt;
      Zenn::PopupManager::AddToQueue(card);
    }
    Open(0.0f);
    ASSERT_TRUE(current() && current()->window);
    EXPECT_EQ(Shown(2), c.quick ? PizzaCompleteQuick::PictureFor(c.score) : PizzaComplete::PictureFor(c.score, c.burnt));
    EXPECT_EQ(Shown(4), c.quick ? PizzaCompleteQuick::GradeFor(c.score) : PizzaComplete::GradeFor(c.score));
    EXPECT_EQ(log.Count("game finished, success, score"), 1);
    // Every badge shares the glint's material, so whichever shows catches it.
    auto badges = Grades()->gameObject()->GetComponentsInChildren<platform::Image>(true);
    ASSERT_GE(badges.size(), 3u);
    for (auto* b : badges) EXPECT_EQ(b->material, badges[0]->material);

    // Hidden for half a second, then the sound and the spring; the glint waits off the left.
    EXPECT_FLOAT_EQ(Grades()->localScale().x, 0.0f);
    driver->RunSeconds(0.45f);
    EXPECT_FLOAT_EQ(Grades()->localScale().x, 0.0f);
    EXPECT_TRUE(Playing().empty());
    driver->RunSeconds(0.15f);
    auto sounds = Playing();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PizzaComplete"), sounds.end());
    driver->RunSeconds(0.4f);
    EXPECT_NEAR(Grades()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ShineOffset(), -0.5f, 1e-4f);
    driver->RunSeconds(0.3f);  // half way through the sweep
    EXPECT_GT(ShineOffset(), -0.5f);
    EXPECT_LT(ShineOffset(), c.sweepTo);
    driver->RunSeconds(0.4f);
    EXPECT_NEAR(ShineOffset(), c.sweepTo, 1e-4f);
    // The cards never close themselves.
    driver->RunSeconds(2.0f);
    EXPECT_TRUE(manager()->window);
    Zenn::PopupManager::Close();
    UntilClosed();
  }
}

TEST_F(PizzaCompleteTest, ShineWipeSweepsItsImageOnceAfterARandomWait) {
  auto* go = platform::GameObject::Create("Shiny");
  auto* img = go->AddComponent<platform::Image>();
  auto* wipe = go->AddComponent<game::ShineWipe>();
  wipe->delayMin = 1.0f;
  wipe->delayMax = 1.5f;
  driver->Frame();
  ASSERT_TRUE(img->material);
  EXPECT_EQ(img->material->shader, "ShineWipe");
  auto offset = [&] { return img->material->GetTextureOffset(game::ShineWipe::kProperty).x; };
  EXPECT_FLOAT_EQ(offset(), -1.0f);
  driver->RunSeconds(0.95f);
  EXPECT_FLOAT_EQ(offset(), -1.0f);
  driver->RunSeconds(1.1f);  // past the longest wait and the half-second sweep
  EXPECT_FLOAT_EQ(offset(), 1.0f);
  driver->RunSeconds(3.0f);
  EXPECT_FLOAT_EQ(offset(), 1.0f);
}
