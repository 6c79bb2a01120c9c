// The job interview played by tapping: the texts, the test ride and its verdict, the shop's
// cover and the first order.
#include <gtest/gtest.h>

#include "game/data/save_data_order.h"
#include "game/shop/shop.h"
#include "game/story/tutorial.h"
#include "platform/ui/text.h"
#include "game/story/story_fixture.h"

using game::Tutorial;
using story_test::StoryTest;

namespace {

class TutorialTest : public StoryTest {
 protected:
  Tutorial* tutorial() { return Tutorial::instance.get(); }
  // Empty while there is no tutorial or no text object, so a comparison fails instead of
  // dereferencing null.
  std::string Text() { return tutorial() && tutorial()->instructions ? tutorial()->instructions->text : ""; }
  std::string TextOf(int id) { return tutorial()->instructionTexts[static_cast<size_t>(id)].text; }
  // Comes back from the test ride with `survivors` pizzas, as the ride does.
  void ReturnFromRide(int survivors) {
    // instructionId is the index of the text to show next, and the scene picks it up on entering,
    // so it is set before the transition. Two survivors give 4, the text about one lost pizza.
    Tutorial::instructionId = 2 + survivors;
    Zenn::Transition::ToScene("Tutorial");
    UntilTransitionDone();
    driver->Frames(2);
  }
};

}  // namespace

// Each tap shows the text at instructionId and moves it on by one: after TextOf(1) it stands at 2,
// and the next tap starts the ride instead of showing a text.
TEST_F(TutorialTest, TheInterviewLeadsToATestRideOfThreeMargheritas) {
  Enter("Tutorial");
  EXPECT_EQ(Text(), Tutorial::kOpeningText);
  TapAndSettle();
  EXPECT_EQ(Text(), TextOf(0));
  TapAndSettle();
  EXPECT_EQ(Text(), TextOf(1));
  EXPECT_EQ(Tutorial::instructionId, 2);
  // No settling here: the order and the sections to load must be in place at the tap itself,
  // before the transition brings up the Game scene.
  TapScreen();
  ASSERT_TRUE(game::Orders::currentOrder);
  const auto& order = *game::Orders::currentOrder;
  EXPECT_TRUE(order.isTutorial);
  EXPECT_EQ(order.pizzaTypes, std::vector<game::Pizza::Type>(3, game::Pizza::Type::margherita));
  EXPECT_EQ(order.levelPieceIds, (std::vector<std::string>{"c3", "ce"}));
  EXPECT_EQ(order.customerId, 19);
  // The builder's list is the order's own pieces with s0 put in front.
  EXPECT_EQ(game::LevelBuilder::sectionsToLoad, (std::vector<std::string>{"s0", "c3", "ce"}));
  EXPECT_EQ(Tutorial::instructionId, 3);
  UntilTransitionDone();
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "Game");
}

TEST_F(TutorialTest, TheVerdictFollowsTheSurvivingPizzasAndLosingAllRepeatsTheRide) {
  Enter("Tutorial");
  const char* verdicts[] = {"Well, you made it there in one piece but where were the pizzas?",
                            "Not too bad, aside from the lost pizzas that is!",
                            "Not too bad, aside from the lost pizza that is!", "Incredible, you\u2019re a natural!"};
  // Each pass enters the scene anew. With one survivor the id starts at 3, shows verdict 1, and
  // the next tap jumps over the other verdicts to text 6, leaving the id at 7.
  for (int survivors = 0; survivors <= 3; ++survivors) {
    SCOPED_TRACE(survivors);
    ReturnFromRide(survivors);
    EXPECT_EQ(Text(), verdicts[survivors]);
    TapScreen();
    if (survivors == 0) {
      EXPECT_EQ(Tutorial::instructionId, 3) << "straight back on the road";
      EXPECT_TRUE(Zenn::Transition::transitioning);
      UntilTransitionDone();
      EXPECT_EQ(platform::SceneManager::activeSceneName(), "Game");
    } else {
      driver->RunSeconds(0.6f);
      EXPECT_EQ(Text(), TextOf(6)) << "the trailer needs an upgrade";
      EXPECT_EQ(Tutorial::instructionId, 7);
    }
  }
}

TEST_F(TutorialTest, AfterTheShopsCoverOneMoreTextThenTheBoardAndNothingElse) {
  Tutorial::instructionId = 7;
  Enter("Tutorial");
  TapAndSettle();
  EXPECT_EQ(Text(), TextOf(7));
  TapScreen();  // the shop opens here
  // Step 8 shows no text: the id goes from 8 to 9 while changingInstructions stays false, so the
  // later call to NextInstructions can go on to text 9.
  EXPECT_EQ(Tutorial::instructionId, 9);
  EXPECT_FALSE(tutorial()->changingInstructions);
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::Shop>());
  // The shop's free cover calls on (and the shop is gone by then).
  Zenn::PopupManager::instance()->popupQueue.clear();
  // The queue is emptied first, so that no waiting popup takes the place of the closed one.
  Zenn::PopupManager::Close();
  driver->RunSeconds(0.8f);
  // Stands in for taking the free cover: the purchase is recorded before the tutorial is moved on.
  P().trailerItemsPurchased = 1;
  tutorial()->NextInstructions();
  driver->RunSeconds(0.6f);
  EXPECT_EQ(Text(), TextOf(9));
  EXPECT_EQ(Tutorial::instructionId, 10);
  TapScreen();  // the board
  // The flag stays set after the last step, and later taps only reopen the board: the id remains
  // 10.
  EXPECT_TRUE(tutorial()->changingInstructions) << "the tutorial is done";
  EXPECT_TRUE(tutorial()->boardOpened());
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::Orders>());
  // Should the board be closed without an order, a tap opens it again; the text stays.
  Zenn::PopupManager::instance()->popupQueue.clear();
  Zenn::PopupManager::Close(false);
  driver->RunSeconds(0.8f);
  ASSERT_FALSE(Zenn::PopupManager::PopupShowing());
  TapAndSettle();
  EXPECT_EQ(Tutorial::instructionId, 10);
  EXPECT_EQ(Text(), TextOf(9));
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::Orders>());
}

// Step 8 normally opens the shop and waits for its free cover to call on. With a cover already
// owned that call would not come, so a single tap must pass from 8 straight to text 9.
TEST_F(TutorialTest, ACoverAlreadyTakenSkipsTheShopSoTheTutorialCannotStick) {
  P().trailerItemsPurchased = 1;
  Tutorial::instructionId = 8;
  Enter("Tutorial");
  TapScreen();
  driver->RunSeconds(0.6f);
  EXPECT_EQ(Text(), TextOf(9));
  EXPECT_EQ(Tutorial::instructionId, 10);
}
