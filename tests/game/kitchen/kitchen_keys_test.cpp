// The kitchen played with the keys or a controller: an arrow (the D-pad, the stick) flicks
// the dough as a brisk swipe does, Space or A stops it exactly where a tap would, the number
// keys tap the plates in their order once they are out, and Space stops the oven's marker and
// starts the quick oven.
#include <functional>

#include "game/kitchen/dough/dough_autoplay.h"
#include "game/kitchen/oven/oven.h"
#include "game/kitchen/oven/oven_quick.h"
#include "game/kitchen/oven/spinner.h"
#include "kitchen_test_env.h"
#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"
#include "zenn/controls.h"

namespace {

using game::Pizza;
using game::PizzaPrep;
using platform::Gamepad;
using platform::GamepadButton;
using platform::Key;
using platform::Keyboard;
using State = PizzaPrep::State;

class KitchenKeysTest : public kitchen_test::KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    Zenn::Controls::Reset();
  }
  void TearDown() override {
    Zenn::Controls::Reset();
    KitchenTest::TearDown();
  }
  PizzaPrep& Prep() { return *PizzaPrep::instance; }
  void Hit(Key k) {
    Keyboard::FeedKeyDown(k);
    Frames(1);
    Keyboard::FeedKeyUp(k);
    Frames(1);
  }
  void Pad(GamepadButton b) {
    Gamepad::FeedButton(3, b, true);
    Frames(1);
    Gamepad::FeedButton(3, b, false);
    Frames(1);
  }
};

TEST_F(KitchenKeysTest, AnArrowFlicksTheDoughAndSpaceOrAStopsItWhereATapWould) {
  struct Case {
    const char* what;
    std::function<void()> flick, stop;
  };
  const Case cases[] = {
      {"Right, Space", [this] { Hit(Key::Right); }, [this] { Hit(Key::Space); }},
      {"Left, Space", [this] { Hit(Key::Left); }, [this] { Hit(Key::Space); }},
      {"D-pad, A", [this] { Pad(GamepadButton::DpadRight); }, [this] { Pad(GamepadButton::A); }},
      {"stick, A",
       [this] {
         Gamepad::FeedAxis(3, platform::GamepadAxis::LeftX, 1.0f);
         Frames(1);
         Gamepad::FeedAxis(3, platform::GamepadAxis::LeftX, 0.0f);
         Frames(1);
       },
       [this] { Pad(GamepadButton::A); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(game::kPizzaPrepScene);
    Hit(Key::Space);
    EXPECT_EQ(Prep().state, State::start) << "Space before a flick does nothing";
    c.flick();
    ASSERT_EQ(Prep().state, State::spinningDough);
    EXPECT_NEAR(Prep().spinSpeed, PizzaPrep::kKeyFlickSpeed / 3.0f, 1e-4f);
    Frames(20);
    // The stop lands where the autopilot's prediction of a tap in that frame says.
    const float predicted = game::DoughAutoplay::PredictRestingFlatness(
        Prep().doughFlatness, Prep().spinSpeed, driver_->dt(), platform::Time::fixedDeltaTime(), 1,
        platform::Time::fixedStepAlpha());
    c.stop();
    EXPECT_EQ(Prep().state, State::stoppingDough);
    Seconds(3.0f);
    EXPECT_NEAR(Prep().doughFlatness, predicted, 2e-2f);
    platform::Engine::Reset();
    Zenn::Controls::Reset();
  }
}

TEST_F(KitchenKeysTest, NumberKeysTapThePlatesInTheirOrderOnceTheyAreOut) {
  game::SaveData::profile().ingredientItemsPurchased = 1;  // three plates: cheese, tomato, pepperoni
  Order({Pizza::Type::margherita, Pizza::Type::pepperoni});
  Load(game::kPizzaPrepScene);
  ASSERT_EQ(PizzaPrep::pizzaInfo.type, Pizza::Type::pepperoni);
  Hit(Key::D1);
  EXPECT_TRUE(Prep().addedIngredients.empty()) << "the plates are still off the counter";

  // The dough, perfectly, and the praise banner gone.
  Prep().doughFlatness = 1.0f;
  Prep().spinSpeed = 0.0f;
  Prep().state = State::stoppingDough;
  Seconds(1.5f);
  for (int i = 0; i < 600 && Zenn::PopupManager::PopupShowing(); ++i) Frames(1);
  ASSERT_EQ(Prep().state, State::initIngredients);
  ASSERT_EQ(Prep().shownPlates().size(), 3u);
  ASSERT_FLOAT_EQ(Score(), 0.5f);

  struct Step {
    Key key;
    std::vector<Pizza::Ingredient> added;
    float score;
  };
  const Step steps[] = {
      {Key::D2, {Pizza::Ingredient::tomato}, 0.6f},                               // the second plate
      {Key::D2, {Pizza::Ingredient::tomato}, 0.6f},                               // now empty: nothing
      {Key::D4, {Pizza::Ingredient::tomato}, 0.6f},                               // no fourth plate
      {Key::D1, {Pizza::Ingredient::tomato, Pizza::Ingredient::cheese}, 0.7f},
      {Key::D3, {Pizza::Ingredient::tomato, Pizza::Ingredient::cheese, Pizza::Ingredient::pepperoni}, 0.8f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<char>(s.key));
    Hit(s.key);
    EXPECT_EQ(Prep().addedIngredients, s.added);
    EXPECT_NEAR(Score(), s.score, 1e-5f);
  }
  EXPECT_TRUE(Prep().shownPlates()[1]->empty());
  Seconds(0.6f);
  EXPECT_TRUE(Zenn::Transition::transitioning) << "the spotlight to the oven";
}

TEST_F(KitchenKeysTest, AWrongPlateByItsNumberCostsScoreAsAWrongTapDoes) {
  Order({Pizza::Type::margherita});  // cheese and tomato; the first two plates are both right
  game::SaveData::profile().ingredientItemsPurchased = 2;  // a fourth plate: mushroom
  Load(game::kPizzaPrepScene);
  Prep().doughFlatness = 1.0f;
  Prep().state = State::stoppingDough;
  Seconds(1.5f);
  for (int i = 0; i < 600 && Zenn::PopupManager::PopupShowing(); ++i) Frames(1);
  ASSERT_EQ(Prep().shownPlates().size(), 4u);
  Hit(Key::D4);
  EXPECT_TRUE(Prep().addedIngredients.empty());
  EXPECT_NEAR(Score(), 0.4f, 1e-5f);
  EXPECT_FALSE(Prep().shownPlates()[3]->empty()) << "a wrong plate stays full";
}

TEST_F(KitchenKeysTest, TheDpadChoosesAmongTheFullPlatesAndATapsTheChosenOne) {
  // A controller has no number keys: it walks round the plates instead.
  game::SaveData::profile().ingredientItemsPurchased = 2;  // four plates, at 45, 135, 225 and 315 degrees
  Order({Pizza::Type::margherita});                       // cheese (1) and tomato (2) wanted
  Load(game::kPizzaPrepScene);
  Prep().doughFlatness = 1.0f;
  Prep().state = State::stoppingDough;
  Seconds(1.5f);
  for (int i = 0; i < 600 && Zenn::PopupManager::PopupShowing(); ++i) Frames(1);
  ASSERT_EQ(Prep().shownPlates().size(), 4u);
  Pad(GamepadButton::A);
  EXPECT_TRUE(Prep().addedIngredients.empty()) << "nothing chosen yet";
  EXPECT_FLOAT_EQ(Score(), 0.5f);

  //   2 (135)   1 (45)
  //   3 (225)   4 (315)
  struct Step {
    GamepadButton button;
    int chosen;  // index into the shown plates
  } steps[] = {{GamepadButton::DpadDown, 0},  // the first press shows the first plate
               {GamepadButton::DpadLeft, 1},  {GamepadButton::DpadDown, 2}, {GamepadButton::DpadRight, 3},
               {GamepadButton::DpadUp, 0}};
  for (const Step& s : steps) {
    Pad(s.button);
    EXPECT_EQ(Prep().chosenPlate, s.chosen) << "button " << static_cast<int>(s.button);
  }
  Pad(GamepadButton::A);
  EXPECT_EQ(Prep().addedIngredients, std::vector<Pizza::Ingredient>{Pizza::Ingredient::cheese});
  // The emptied plate is left behind: the next move goes on from it to a full one.
  Pad(GamepadButton::DpadLeft);
  EXPECT_EQ(Prep().chosenPlate, 1);
  Pad(GamepadButton::DpadRight);
  EXPECT_EQ(Prep().chosenPlate, 3) << "the empty plate straight to the right is passed over";
  Pad(GamepadButton::DpadLeft);
  EXPECT_EQ(Prep().chosenPlate, 2);
  Pad(GamepadButton::DpadUp);
  EXPECT_EQ(Prep().chosenPlate, 1);
  Hit(Key::Space);  // Space taps as A does
  EXPECT_EQ(Prep().addedIngredients.size(), 2u);
}

TEST_F(KitchenKeysTest, SpaceStopsTheOvensMarkerAndStartsTheQuickOven) {
  game::PizzaPrep::pizzaInfo = Pizza::GetInfo(Pizza::Type::margherita);
  Order({Pizza::Type::margherita}).pizzaScore = 0.7f;
  Load(game::kOvenScene);
  game::Oven& oven = *game::Oven::instance;
  oven.speed = 0.5f;
  Frames(3);
  Keyboard::FeedKeyDown(Key::Space);
  Frames(1);
  EXPECT_EQ(oven.state, game::Oven::State::finished);
  EXPECT_NEAR(Score(), 0.7f + game::Oven::ScoreFor(game::Oven::Zone::green, 2), 1e-5f) << "stopped near the middle";
  Keyboard::FeedKeyUp(Key::Space);
  Frames(1);
  platform::Engine::Reset();
  Zenn::Controls::Reset();

  Order({Pizza::Type::margherita});
  Load(game::kOvenQuickScene);
  Frames(10);
  ASSERT_FALSE(game::OvenQuick::instance->cookStarted());
  Pad(GamepadButton::A);
  EXPECT_TRUE(game::OvenQuick::instance->cookStarted());
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::Spinner>());
}

}  // namespace
