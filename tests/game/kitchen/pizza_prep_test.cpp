// The dough counter's rules with numbers: accuracy, praise and score from the dough's final
// size, the flick, the spin's decay, the plates on their circle, right and wrong taps, the
// pizza chosen for a VIP order, and the staged scene that skips the dough.
#include <cmath>

#include "game/kitchen/dough/dough_autoplay.h"
#include "game/kitchen/dough/pizza_prep_scene.h"
#include "game/kitchen/rewards/attaboy.h"
#include "kitchen_test_env.h"

namespace {

using game::Pizza;
using game::PizzaPrep;
using State = PizzaPrep::State;

class PizzaPrepTest : public kitchen_test::KitchenTest {
 protected:
  PizzaPrep& Prep() { return *PizzaPrep::instance; }

  // Lets the dough come to rest at exactly `flatness` and plays the frame that judges it.
  void StopAt(float flatness) {
    Prep().doughFlatness = flatness;
    Prep().spinSpeed = 0.0f;
    Prep().state = State::stoppingDough;
    Frames(1);
  }

  // Plays the dough step to its end quickly, at full accuracy: the plates fly in, and the
  // praise banner (when its pictures are loaded) comes and goes.
  void PerfectDough() {
    StopAt(1.0f);
    Seconds(1.5f);
    for (int i = 0; i < 600 && Zenn::PopupManager::PopupShowing(); ++i) Frames(1);
    ASSERT_FALSE(Zenn::PopupManager::PopupShowing());
  }

  // The praise banner queued or showing, if any.
  static const game::Attaboy* Praise() {
    Zenn::PopupManager* m = Zenn::PopupManager::instance();
    if (!m) return nullptr;
    for (auto& p : m->popupQueue)
      if (auto* a = dynamic_cast<game::Attaboy*>(p.get())) return a;
    return dynamic_cast<game::Attaboy*>(m->currentPopup.get());
  }

  PizzaPrep::Plate& PlateOf(Pizza::Ingredient i) {
    for (auto& p : Prep().plates)
      if (p.ingredient == i) return p;
    throw std::logic_error("no such plate");
  }
};

TEST_F(PizzaPrepTest, TheFinalSizeSetsAccuracyPraiseAndScoreOrFailsBeyondAThird) {
  struct Case {
    float flatness;
    float accuracy;
    int intensity;
    float score;          // after the step; ignored when it fails
    const char* failure;  // the popup's message, or nullptr
  };
  const Case cases[] = {
      {1.0f, 100.0f, 7, 0.5f, nullptr},
      {0.9f, 90.0f, 4, 0.45f, nullptr},
      {1.1f, 90.0f, 4, 0.45f, nullptr},
      {0.974f, 97.4f, 6, 0.487f, nullptr},
      {0.975f, 97.5f, 7, 0.5f, nullptr},  // 97.5 and up counts as 100
      {1.34f, 66.0f, 0, 0.33f, nullptr},  // just inside a third
      {0.66f, 66.0f, 0, 0.33f, nullptr},
      {1.35f, 65.0f, 0, 0.0f, "You let the dough get too big!"},
      {0.65f, 65.0f, 0, 0.0f, "You didn't let the dough get big enough!"},
      {0.0f, 0.0f, 0, 0.0f, "You didn't let the dough get big enough!"},  // never flicked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flatness);
    EXPECT_NEAR(PizzaPrep::Accuracy(c.flatness), c.accuracy, 1e-3f);
    EXPECT_EQ(PizzaPrep::Intensity(PizzaPrep::Accuracy(c.flatness)), c.intensity);

    Order({Pizza::Type::margherita});
    PizzaPrep::dontPlayMusic = false;
    Load(game::kPizzaPrepScene);
    StopAt(c.flatness);
    if (c.failure) {
      EXPECT_EQ(Prep().state, State::failed);
      EXPECT_FLOAT_EQ(Score(), 0.0f) << "nothing is written to the order";
      EXPECT_TRUE(PizzaPrep::dontPlayMusic);
      Frames(2);
      EXPECT_EQ(PopupMessage(), c.failure);
      EXPECT_EQ(Praise(), nullptr);
    } else {
      EXPECT_EQ(Prep().state, State::initIngredients);
      EXPECT_NEAR(Score(), c.score, 1e-4f);
      ASSERT_NE(Praise(), nullptr);
      EXPECT_EQ(Praise()->intensity, c.intensity);
    }
    platform::Engine::Reset();
  }
}

TEST_F(PizzaPrepTest, AFlickSpinsTheDoughOnlyWhenItIsLongAndQuickEnough) {
  struct Case {
    float from, to;
    int frames;  // the drag; the release comes one frame later
    State state;
    float spinSpeed;
  };
  // 60 frames a second: a drag of n frames lasts (n + 1) / 60 seconds.
  const Case cases[] = {
      {0.2f, 0.28f, 2, State::start, 0.0f},     // 0.08 of the screen: nothing at all
      {0.8f, 0.2f, 5, State::start, 0.0f},      // leftwards: nothing
      {0.2f, 0.7f, 35, State::start, 0.0f},     // 0.5 widths in 0.6 s: too slow to spin
      {0.1f, 0.85f, 9, State::spinningDough, 1.0f},  // 4.5 widths a second and more: full speed
      {0.2f, 0.5f, 11, State::spinningDough, 0.5f},  // 1.5 widths a second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Load(game::kPizzaPrepScene);
    platform::LogCapture log;
    Flick(c.from, c.to, c.frames);
    EXPECT_EQ(Prep().state, c.state);
    EXPECT_NEAR(Prep().spinSpeed, c.spinSpeed, 0.01f);
    // Any long enough rightward flick ends the flick hint, even one too slow to spin.
    EXPECT_EQ(log.Contains("Speed: "), c.to > c.from + 0.1f);
    platform::Engine::Reset();
  }
}

TEST_F(PizzaPrepTest, TheSpinKeepsItsSpeedBelowTheRingAndDiesAwayBeyondIt) {
  Load(game::kPizzaPrepScene);
  Prep().state = State::spinningDough;
  Prep().spinSpeed = 1.0f;
  Prep().doughFlatness = 0.2f;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Prep().spinSpeed, 1.0f) << "nobody tapped, and the ring is not reached yet";
  EXPECT_NEAR(Prep().doughFlatness, 0.7f, 0.02f);
  // Left alone it grows past the ring, slows by itself and is judged far too big.
  Seconds(6.0f);
  EXPECT_EQ(Prep().state, State::failed);
  EXPECT_GT(Prep().doughFlatness, 1.34f);
}

TEST_F(PizzaPrepTest, TheStopTapLandsWhereTheAutopilotPredictsIt) {
  for (float speed : {0.35f, 0.6f, 1.0f}) {
    SCOPED_TRACE(speed);
    Load(game::kPizzaPrepScene);
    Prep().state = State::spinningDough;
    Prep().spinSpeed = speed;
    Prep().doughFlatness = 0.5f;
    Frames(10);
    float predicted = game::DoughAutoplay::PredictRestingFlatness(Prep().doughFlatness, Prep().spinSpeed, driver_->dt(),
                                                                  platform::Time::fixedDeltaTime(), 1,
                                                                  platform::Time::fixedStepAlpha());
    platform::Input::FeedPointerDown({270, 480});
    Frames(1);
    EXPECT_EQ(Prep().state, State::stoppingDough);
    platform::Input::FeedPointerUp({270, 480});
    Seconds(3.0f);
    EXPECT_NE(Prep().state, State::stoppingDough);
    EXPECT_NEAR(Prep().doughFlatness, predicted, 1e-3f);
    platform::Engine::Reset();
  }
}

TEST_F(PizzaPrepTest, UnlockedPlatesWaitOnTheirCircleInUnlockOrder) {
  for (int n = 1; n <= 6; ++n) {
    for (int i = 0; i < n; ++i) {
      float expected = (n == 4 ? 45.0f : 90.0f) + 360.0f * static_cast<float>(i) / static_cast<float>(n);
      EXPECT_FLOAT_EQ(PizzaPrep::PlateAngle(i, n), expected) << i << " of " << n;
    }
  }
  // Three unlocked ingredients: cheese, tomato and pepperoni at 90, 210 and 330 degrees.
  game::SaveData::profile().ingredientItemsPurchased = 1;
  Load(game::kPizzaPrepScene);
  const float angles[] = {90.0f, 210.0f, 330.0f};
  for (int i = 0; i < 6; ++i) {
    const auto& p = Prep().plates[static_cast<size_t>(i)];
    EXPECT_EQ(p.ingredient, static_cast<Pizza::Ingredient>(i)) << "unlock order";
    EXPECT_EQ(p.gameObject->activeSelf(), i < 3) << i;
    if (i >= 3) continue;
    glm::vec3 at = p.gameObject->transform().position();
    float a = glm::radians(angles[i]);
    EXPECT_NEAR(at.x, 25.0f * std::cos(a), 1e-3f);
    EXPECT_NEAR(at.y, 25.0f * std::sin(a), 1e-3f);
  }
  // After the dough they have flown in to 7.5 along the same directions.
  PerfectDough();
  for (int i = 0; i < 3; ++i) {
    glm::vec3 at = Prep().plates[static_cast<size_t>(i)].gameObject->transform().position();
    EXPECT_NEAR(glm::length(at), 7.5f, 1e-3f);
    EXPECT_NEAR(std::atan2(at.y, at.x), std::atan2(std::sin(glm::radians(angles[i])), std::cos(glm::radians(angles[i]))),
                1e-3f);
  }
}

TEST_F(PizzaPrepTest, RightTapsToppingTheVipPizzaAndWrongOnesCostScoreDownToAFloor) {
  game::SaveData::profile().ingredientItemsPurchased = 4;  // all six plates
  Order({Pizza::Type::margherita, Pizza::Type::pepperoni});
  Load(game::kPizzaPrepScene);
  ASSERT_EQ(PizzaPrep::pizzaInfo.type, Pizza::Type::pepperoni);
  PerfectDough();
  ASSERT_FLOAT_EQ(Score(), 0.5f);

  // A wrong plate: 0.5 -> 0.4, and near the floor 0.15 -> 0.1, never below.
  TapWorld(PlateOf(Pizza::Ingredient::ham).gameObject->transform().position());
  EXPECT_NEAR(Score(), 0.4f, 1e-5f);
  game::Orders::currentOrder->pizzaScore = 0.15f;
  TapWorld(PlateOf(Pizza::Ingredient::mushroom).gameObject->transform().position() + glm::vec3(1.9f, -1.9f, 0.0f));
  EXPECT_NEAR(Score(), 0.1f, 1e-5f);
  TapWorld(PlateOf(Pizza::Ingredient::mushroom).gameObject->transform().position());
  EXPECT_NEAR(Score(), 0.1f, 1e-5f);
  EXPECT_FALSE(PlateOf(Pizza::Ingredient::ham).empty());

  // The right plate twice: added once, scored once, the plate emptied and its badge ticked.
  game::Orders::currentOrder->pizzaScore = 0.5f;
  auto& cheese = PlateOf(Pizza::Ingredient::cheese);
  auto badgeBefore = cheese.badge->sprite;
  TapWorld(cheese.gameObject->transform().position());
  TapWorld(cheese.gameObject->transform().position());
  EXPECT_NEAR(Score(), 0.6f, 1e-5f);
  EXPECT_EQ(Prep().addedIngredients, std::vector<Pizza::Ingredient>{Pizza::Ingredient::cheese});
  EXPECT_TRUE(cheese.empty());
  EXPECT_NE(cheese.badge->sprite, badgeBefore);
  EXPECT_EQ(cheese.contents->mesh, Prep().emptyPlate);
  // A press just outside the plate's reach does nothing.
  auto& tomato = PlateOf(Pizza::Ingredient::tomato);
  TapWorld(tomato.gameObject->transform().position() + glm::vec3(2.05f, 0.0f, 0.0f));
  EXPECT_FALSE(tomato.empty());

  // The topping layers follow what is on; the last ingredient leads to the oven.
  auto shown = [&](Pizza::Ingredient i) {
    for (auto& t : Prep().toppings)
      if (t.ingredient == i) return t.gameObject->activeSelf();
    return false;
  };
  EXPECT_TRUE(shown(Pizza::Ingredient::cheese));
  EXPECT_FALSE(shown(Pizza::Ingredient::tomato));
  EXPECT_EQ(Prep().GetIngredientInstructions(), "<sprite=0 tint> + <sprite=7 tint> + <sprite=2 tint>");
  TapWorld(tomato.gameObject->transform().position());
  TapWorld(PlateOf(Pizza::Ingredient::pepperoni).gameObject->transform().position());
  EXPECT_NEAR(Score(), 0.8f, 1e-5f);
  EXPECT_EQ(Prep().GetIngredientInstructions(), "<sprite=6 tint> + <sprite=7 tint> + <sprite=8 tint>");
  Seconds(0.6f);
  EXPECT_TRUE(Zenn::Transition::transitioning) << "the spotlight to the oven";
}

TEST_F(PizzaPrepTest, AVipOrderMakesMargheritaOnlyWhenItHasNothingElse) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    platform::Random::InitState(seed);
    game::SaveData::Order plain(std::vector<Pizza::Type>{Pizza::Type::margherita, Pizza::Type::margherita});
    EXPECT_EQ(PizzaPrep::GetPizzaInfo(plain).type, Pizza::Type::margherita);
    game::SaveData::Order two(std::vector<Pizza::Type>{Pizza::Type::margherita, Pizza::Type::pepperoni});
    EXPECT_EQ(PizzaPrep::GetPizzaInfo(two).type, Pizza::Type::pepperoni);
    game::SaveData::Order mixed(
        std::vector<Pizza::Type>{Pizza::Type::margherita, Pizza::Type::ham, Pizza::Type::supreme});
    Pizza::Type t = PizzaPrep::GetPizzaInfo(mixed).type;
    EXPECT_TRUE(t == Pizza::Type::ham || t == Pizza::Type::supreme);
  }
}

TEST_F(PizzaPrepTest, AStagedAngrySceneSkipsTheDoughWithFullAccuracy) {
  platform::SceneManager::Register("AngryKitchenTest", game::BuildPizzaPrepScene);
  Load("AngryKitchenTest");
  Frames(1);
  EXPECT_TRUE(Prep().angry);
  EXPECT_EQ(Prep().state, State::initIngredients);
  EXPECT_FLOAT_EQ(Score(), 0.5f);
}

TEST_F(PizzaPrepTest, AFailedDoughRetriesTheSceneWithTheMusicPlayingOn) {
  Load(game::kPizzaPrepScene);
  ASSERT_EQ(platform::GameObject::FindGameObjectsWithTag("Music").size(), 1u);
  StopAt(2.0f);
  Seconds(1.0f);
  Zenn::PopupManager* m = Zenn::PopupManager::instance();
  ASSERT_TRUE(m && m->currentPopup);
  auto buttons = m->currentPopup->Buttons();
  ASSERT_EQ(buttons.size(), 1u);
  buttons[0]->onClick.Invoke();
  Seconds(2.0f);
  EXPECT_EQ(platform::SceneManager::activeSceneName(), game::kPizzaPrepScene);
  ASSERT_TRUE(PizzaPrep::instance);
  EXPECT_EQ(Prep().state, State::start);
  EXPECT_FALSE(PizzaPrep::dontPlayMusic) << "used once by the restarted scene";
  // The first try's music carried over the restart; the new scene's own was dropped.
  EXPECT_EQ(platform::GameObject::FindGameObjectsWithTag("Music").size(), 1u);
  // It fades out once the kitchen is left for the ride.
  Zenn::Transition::ToScene("Game");
  Seconds(3.0f);
  EXPECT_TRUE(platform::GameObject::FindGameObjectsWithTag("Music").empty());
}

}  // namespace
