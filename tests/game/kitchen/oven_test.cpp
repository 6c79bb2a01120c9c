// The ovens' rules: the zones of every oven and the marker on an edge, what a stop adds for
// pizzas of different sizes, burnt pizzas and the way on to the ride; the quick oven's ticket,
// its single start and the prize wheel's weighted landing; the oven values file; and a
// kitchen opened with no order.
#include <cmath>
#include <map>

#include "game/kitchen/oven/oven.h"
#include "game/kitchen/rewards/pizza_complete.h"
#include "game/kitchen/oven/oven_autoplay.h"
#include "game/kitchen/oven/oven_quick.h"
#include "game/kitchen/oven/oven_tuning.h"
#include "game/kitchen/oven/spinner.h"
#include "kitchen_test_env.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"

namespace {

using game::Oven;
using game::Pizza;
using game::Spinner;
using Zone = Oven::Zone;

// Checks the oven step in two ways: some tests call the static rules for zones, scores, landings
// and timing directly with numbers, others load a scene and drive it frame by frame. The played
// tests set the order, and the profile where it matters, before the load, then feed taps and read
// the results from Oven::instance, the current order's score and the kitchen report. Those three
// are shared by the whole process, so a test that loads several scenes in a loop resets the engine
// at the end of each round.
class OvenTest : public kitchen_test::KitchenTest {};

TEST_F(OvenTest, EveryOvensZonesHaveTheirEdgesAndAnEdgeCountsAsTheZoneOutside) {
  const game::OvenTuning& t = game::OvenTuning::Get();
  // Starting from zero makes the first oven's zones prove that they have some width; after that
  // each oven is compared with the one before it, so the order of the zones array matters.
  float lastGreen = 0.0f, lastOrange = 0.0f;
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    Oven::OvenLayout l;
    l.green = t.zones[static_cast<size_t>(k)].green;
    l.orange = t.zones[static_cast<size_t>(k)].orange;
    EXPECT_GT(l.green, lastGreen) << "a better oven is kinder";
    EXPECT_GT(l.orange, lastOrange);
    lastGreen = l.green;
    lastOrange = l.orange;
    for (float side : {1.0f, -1.0f}) {
      EXPECT_EQ(Oven::ZoneOf(0.0f, l), Zone::green);
      // nextafter gives the largest float still below the edge. Together with the check on the
      // edge itself it leaves no gap: a comparison changed from < to <= in ZoneOf fails here.
      // Multiplying by side repeats this left of the middle.
      EXPECT_EQ(Oven::ZoneOf(side * std::nextafter(l.green, 0.0f), l), Zone::green);
      EXPECT_EQ(Oven::ZoneOf(side * l.green, l), Zone::orange);
      EXPECT_EQ(Oven::ZoneOf(side * std::nextafter(l.orange, 0.0f), l), Zone::orange);
      EXPECT_EQ(Oven::ZoneOf(side * l.orange, l), Zone::red);
      EXPECT_EQ(Oven::ZoneOf(side * 1.0f, l), Zone::red);
    }
  }
}

TEST_F(OvenTest, AStopAddsItsZonesShareSoEveryPerfectPizzaComesToOne) {
  struct Case {
    Pizza::Type pizza;
    float green, orange, red;
  };
  const Case cases[] = {
      {Pizza::Type::margherita, 0.3f, 0.15f, 0.075f},   // two ingredients
      {Pizza::Type::farmhouse, 0.1f, 0.05f, 0.025f},    // four
      {Pizza::Type::supreme, -0.1f, -0.05f, -0.025f},   // six: the oven takes a little away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Pizza::GetInfo(c.pizza).name);
    // The count comes from the recipe, not from the table, so a changed ingredient list shows up
    // here as a wrong score.
    int n = static_cast<int>(Pizza::GetInfo(c.pizza).ingredients.size());
    EXPECT_NEAR(Oven::ScoreFor(Zone::green, n), c.green, 1e-6f);
    EXPECT_NEAR(Oven::ScoreFor(Zone::orange, n), c.orange, 1e-6f);
    EXPECT_NEAR(Oven::ScoreFor(Zone::red, n), c.red, 1e-6f);
    // A perfect pizza brings 0.5 from the dough and 0.1 per ingredient, and green fills the rest.
    // Margherita: 0.5 + 0.2 + 0.3 = 1. Supreme: 0.5 + 0.6 - 0.1 = 1, which is why its oven score
    // has to be negative.
    EXPECT_NEAR(0.5f + 0.1f * static_cast<float>(n) + Oven::ScoreFor(Zone::green, n), 1.0f, 1e-6f);
  }
}

TEST_F(OvenTest, TheTapStopsTheMarkerScoresItsZoneAndRidesOnWithTheBurntPizzaOnTheCard) {
  // The marker swings from the middle; a tap in the first frames is green, one near a
  // quarter swing is red on the old oven.
  struct Case {
    float speed;
    int framesBeforeTap;
    Zone zone;
  };
  // At speed 3.2, 28 frames are 28 / 60 = 0.47 s, so the marker's angle is about 1.5 radians,
  // close to a quarter swing, where the sine is almost 1. At speed 0.5 a frame or two moves it
  // less than 0.02 from the middle.
  for (const Case& c : {Case{0.5f, 0, Zone::green}, Case{3.2f, 28, Zone::red}}) {
    SCOPED_TRACE(c.framesBeforeTap);
    game::PizzaPrep::pizzaInfo = Pizza::GetInfo(Pizza::Type::margherita);
    // 0.7 is what a margherita holds after perfect dough and two right toppings, so green brings
    // it to 1.0 and red to 0.775.
    Order({Pizza::Type::margherita}).pizzaScore = 0.7f;
    game::KitchenReport::Reset();
    Load(game::kOvenScene);
    Oven& oven = *Oven::instance;
    EXPECT_EQ(oven.state, Oven::State::cooking);
    oven.speed = c.speed;
    Frames(c.framesBeforeTap);
    // Capturing only from here keeps lines logged while the scene loaded out of the check on the
    // zone's name.
    platform::LogCapture log;
    platform::Input::FeedPointerDown({270, 480});
    Frames(1);
    float i = oven.i;
    // The zone is asserted before the score, so a shift in timing is reported as a wrong marker
    // position and not as a wrong sum.
    ASSERT_EQ(Oven::ZoneOf(i, oven.ovenLayout), c.zone) << i;
    EXPECT_EQ(oven.state, Oven::State::finished);
    EXPECT_NEAR(Score(), 0.7f + Oven::ScoreFor(c.zone, 2), 1e-5f);
    EXPECT_TRUE(log.Contains(c.zone == Zone::green ? "Green" : "Red"));
    // Further taps change nothing; the card follows and the ride 2 s after the tap.
    platform::Input::FeedPointerUp({270, 480});
    Tap({270, 480});
    EXPECT_NEAR(Score(), 0.7f + Oven::ScoreFor(c.zone, 2), 1e-5f);
    // Counted from the tap's frame, the second tap takes two frames, so this ends at about 0.63 s:
    // the card is up but the ride has not begun. The 1.5 s further down reach 2.13 s, just past
    // the start of the ride.
    Seconds(0.6f);
    auto* card = dynamic_cast<game::PizzaComplete*>(Zenn::PopupManager::instance()->currentPopup.get());
    ASSERT_NE(card, nullptr) << "the pizza-complete card half a second after the tap";
    EXPECT_EQ(card->burnt, c.zone == Zone::red);
    EXPECT_EQ(game::KitchenReport::Json(Score())["burnt"], c.zone == Zone::red);
    EXPECT_FALSE(Zenn::Transition::transitioning);
    Seconds(1.5f);
    EXPECT_TRUE(Zenn::Transition::transitioning);
    Seconds(2.0f);
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "Game");
    platform::Engine::Reset();
    Zenn::Transition::Reset();
  }
}

TEST_F(OvenTest, TheOvenBoughtPicksTheLayoutAndTheBarsTakeItsZoneWidths) {
  for (int bought : {0, 2, 4, 9}) {
    SCOPED_TRACE(bought);
    game::SaveData::profile().ovenItemsPurchased = bought;
    Load(game::kOvenScene);
    Oven& oven = *Oven::instance;
    // Nine purchases are more than there are ovens; the layout must stay at the last one, index 4.
    int expected = std::min(bought, 4);
    EXPECT_EQ(static_cast<int>(oven.ovenLayout.type), expected);
    float width = oven.red->rectTransform()->sizeDelta().x;
    // The same fraction serves the marker and the picture. Zone edges are measured from the
    // middle, with the bar's end at 1, so an edge at 0.3 on both sides covers 0.6 of 2, which is
    // 0.3 of the full width.
    EXPECT_NEAR(oven.green->rectTransform()->sizeDelta().x, width * oven.ovenLayout.green, 1e-3f);
    EXPECT_NEAR(oven.orange->rectTransform()->sizeDelta().x, width * oven.ovenLayout.orange, 1e-3f);
    platform::Engine::Reset();
  }
}

TEST_F(OvenTest, TheOvenValuesFileKeepsDefaultsForBadValues) {
  std::vector<std::string> problems;
  auto t = game::OvenTuning::FromJson(nlohmann::json::parse(R"({
    "markerSpeed": -1,
    "antique": { "green": 0.5, "orange": 0.2 },
    "brick": { "green": 0.1, "orange": 1.5 },
    "stone": { "green": "wide" },
    "conveyor": { "green": 0.3, "orange": 0.6 }
  })"), &problems);
  const game::OvenTuning defaults;
  EXPECT_EQ(t.markerSpeed, defaults.markerSpeed);
  // The array follows the order in which ovens are bought, not the order of the file: antique is
  // 0, brick 2, conveyor 3 and stone 4.
  EXPECT_EQ(t.zones[0].green, defaults.zones[0].green);  // green wider than orange
  EXPECT_EQ(t.zones[2].orange, defaults.zones[2].orange);  // orange wider than the bar
  EXPECT_EQ(t.zones[4].green, defaults.zones[4].green);    // not a number
  EXPECT_EQ(t.zones[3].green, 0.3f);
  EXPECT_EQ(t.zones[3].orange, 0.6f);
  // One problem each for the speed, antique, brick and stone; the valid conveyor adds none.
  EXPECT_EQ(problems.size(), 4u);
}

TEST_F(OvenTest, TheWheelLandsWithTheOvensWeights) {
  const Spinner wheel;
  struct Case {
    int oven;
    float green, orange, red;  // expected shares
  };
  const Case cases[] = {
      {0, 0.25f / 2.2f, 1.25f / 2.2f, 0.7f / 2.2f},
      {1, 0.5f / 3.4f, 2.5f / 3.4f, 0.4f / 3.4f},
      {2, 1.0f / 3.8f, 2.5f / 3.8f, 0.3f / 3.8f},
      {3, 0.1f, 0.9f, 0.0f},             // red weighs nothing
      {4, 2.5f / 6.0f, 3.5f / 6.0f, 0.0f},  // a negative red weight: never red, orange the rest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oven);
    // Reseeding for each oven gives every case the same 20000 rolls, so a result does not depend
    // on the cases before it and a failure can be repeated.
    platform::Random::InitState(99u);
    std::map<Spinner::LandColour, int> n;
    const int rolls = 20000;
    for (int k = 0; k < rolls; ++k) ++n[Spinner::RollLanding(wheel.Layout(c.oven), platform::Random::value())];
    // With 20000 rolls the standard error of a share is at most about 0.0035, so 0.012 leaves more
    // than three of them.
    EXPECT_NEAR(n[Spinner::LandColour::green] / float(rolls), c.green, 0.012f);
    EXPECT_NEAR(n[Spinner::LandColour::orange] / float(rolls), c.orange, 0.012f);
    EXPECT_NEAR(n[Spinner::LandColour::red] / float(rolls), c.red, 0.012f);
    // The tolerance alone would let up to 240 red landings pass, so a colour with no share is also
    // checked for exactly none.
    if (c.red == 0.0f) {
      EXPECT_EQ(n[Spinner::LandColour::red], 0);
    }
  }
}

TEST_F(OvenTest, TheStickComesToRestInsideItsColoursSectorOnEitherSide) {
  const Spinner wheel;
  for (int oven = 0; oven < 5; ++oven) {
    Spinner::OvenLayout l = wheel.Layout(oven);
    for (float side : {1.0f, -1.0f})
      for (float u : {0.0f, 0.5f, 1.0f}) {
        // Multiplying by side again folds the left half onto the right, so one set of bounds
        // serves both. Sector edges are fractions of a half turn: 0.25 would end at 45 degrees.
        // The values 0 and 1 for u probe both ends of a sector, and the bounds include the edge
        // that neighbours share.
        float g = Spinner::LandingAngle(Spinner::LandColour::green, l, side, u) * side;
        float o = Spinner::LandingAngle(Spinner::LandColour::orange, l, side, u) * side;
        float r = Spinner::LandingAngle(Spinner::LandColour::red, l, side, u) * side;
        EXPECT_TRUE(g >= 0.0f && g <= l.green * 180.0f) << g;
        EXPECT_TRUE(o >= l.green * 180.0f && o <= l.orange * 180.0f) << o;
        EXPECT_TRUE(r >= l.orange * 180.0f && r <= 180.0f) << r;
      }
  }
}

TEST_F(OvenTest, TheTicketHasARowPerKindOfPizzaAndGrowsWithThem) {
  struct Case {
    std::vector<Pizza::Type> pizzas;
    std::vector<std::pair<std::string, std::string>> rows;
    float height;
  };
  using T = Pizza::Type;
  const Case cases[] = {
      {{T::margherita}, {{"Margherita Pizza", "x1"}}, 340.0f},
      {{T::pepperoni, T::pepperoni, T::ham, T::pepperoni}, {{"Pepperoni Pizza", "x3"}, {"Ham Pizza", "x1"}}, 440.0f},
      // Fifteen pizzas of three kinds, rows in the order the kinds first come.
      {{T::ham, T::margherita, T::ham, T::supreme, T::margherita, T::ham, T::ham, T::supreme, T::margherita, T::ham,
        T::margherita, T::supreme, T::ham, T::margherita, T::ham},
       {{"Ham Pizza", "x7"}, {"Margherita Pizza", "x5"}, {"Supreme Pizza", "x3"}},
       540.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pizzas.size());
    Order(c.pizzas).orderId = 12;
    Load(game::kOvenQuickScene);
    auto* quick = game::OvenQuick::instance.get();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->orderNumber->text, "Order #12");
    // The height is 240 plus 100 for each kind of pizza, not for each pizza: four pizzas of two
    // kinds give 440.
    EXPECT_FLOAT_EQ(quick->receiptContainer->sizeDelta().y, c.height);
    std::vector<std::pair<std::string, std::string>> rows;
    int k = 0;
    for (const auto& row : quick->ticketRows()) {
      ASSERT_TRUE(row);
      EXPECT_EQ(row->transform().parent(), &quick->receiptContainer->transform());
      auto texts = platform::UiTemplate::Texts(row.get());
      // Asserted because the two texts are read by index next: the name first, then the count.
      ASSERT_GE(texts.size(), 2u);
      rows.emplace_back(texts[0]->text, texts[1]->text);
      // Rows hang down from the top, 100 apart: -250, -350, -450.
      EXPECT_FLOAT_EQ(platform::GetRectTransform(row.get())->anchoredPosition().y, -(250.0f + 100.0f * k));
      EXPECT_FALSE(platform::UiTemplate::Images(row.get())[0]->gameObject()->activeSelf()) << "no lost mark";
      ++k;
    }
    EXPECT_EQ(rows, c.rows);
    platform::Engine::Reset();
  }
}

TEST_F(OvenTest, TheQuickOvenStartsOnceAndTheWheelSetsTheScoreThenRidesOn) {
  // 0.9 is none of the scores the wheel can give, so whichever colour comes up, a score left
  // untouched or merely added to would be noticed.
  Order({Pizza::Type::margherita, Pizza::Type::margherita}).pizzaScore = 0.9f;
  Load(game::kOvenQuickScene);
  Oven& oven = *Oven::instance;
  EXPECT_EQ(oven.state, Oven::State::finished) << "the quick oven stands still until started";
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(oven.strength, 0.0f);
  Tap({270, 300});
  EXPECT_EQ(oven.state, Oven::State::quickOven);
  EXPECT_TRUE(game::OvenQuick::instance->cookStarted());
  Frames(2);
  // This second tap comes while the wheel is already up and must not queue another.
  Tap({270, 300});
  EXPECT_EQ(Zenn::PopupManager::QueueCount<Spinner>(), 0) << "only the one wheel, already showing";
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<Spinner>());
  Seconds(1.0f);
  EXPECT_GT(oven.strength, 0.9f) << "the oven wobbles while the wheel spins";
  // Brings the time since the starting tap to roughly 3.3 s, by which the wheel has landed and the
  // score is set.
  Seconds(2.2f);
  EXPECT_EQ(oven.state, Oven::State::finished);
  auto report = game::KitchenReport::Json(Score());
  ASSERT_TRUE(report.contains("wheel"));
  std::string landed = report["wheel"];
  // The landing is random, so the expected score is derived from the colour in the report: green
  // 1, orange 0.75, red 0.5.
  float expected = landed == "green" ? 1.0f : landed == "orange" ? 0.75f : 0.5f;
  EXPECT_FLOAT_EQ(Score(), expected) << "the wheel sets the score, whatever it was";
  Seconds(1.0f);
  EXPECT_FALSE(Zenn::PopupManager::QueueContainsOrShowing<Spinner>()) << "the wheel closes after landing";
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::PizzaCompleteQuick>());
  Seconds(4.0f);
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "Game");
}

TEST_F(OvenTest, TheAutopilotTimesItsTapForTheMiddleOfTheBar) {
  // The next time sin(t * speed) passes zero, at least `lead` ahead.
  const float pi = 3.14159265f;
  // With speed 2 the sine is zero at 0, 1.571 and 3.142. From 0 the zero at hand is closer than
  // the lead of 0.3, so the answer is 1.571. From 1.0 the wait is 0.571. From 1.5 only 0.071 would
  // be left, too short, so it moves on to 3.142 and waits 1.642.
  EXPECT_NEAR(game::OvenAutoplay::UntilMiddle(0.0f, 2.0f, 0.3f), pi / 2.0f, 1e-5f);
  EXPECT_NEAR(game::OvenAutoplay::UntilMiddle(1.0f, 2.0f, 0.3f), pi / 2.0f - 1.0f, 1e-5f);
  EXPECT_NEAR(game::OvenAutoplay::UntilMiddle(1.5f, 2.0f, 0.3f), pi - 1.5f, 1e-5f);
  // Played through: the autopilot's stop lands in green (on the best oven, whose green is widest).
  game::SaveData::profile().ovenItemsPurchased = 4;
  game::AutoFinger::SetActive(true);
  Load(game::kOvenScene);
  Seconds(4.0f);
  // Switched off before the checks, so the autopilot does not act beyond this point.
  game::AutoFinger::SetActive(false);
  EXPECT_EQ(Oven::instance->state, Oven::State::finished);
  EXPECT_EQ(Oven::ZoneOf(Oven::instance->i, Oven::instance->ovenLayout), Zone::green) << Oven::instance->i;
}

TEST_F(OvenTest, AKitchenWithNoOrderSaysSoAndLeadsBackToTheFirstScene) {
  for (const char* scene : {game::kPizzaPrepScene, game::kOvenScene, game::kOvenQuickScene}) {
    SCOPED_TRACE(scene);
    // SetUp places an order for every test, so it has to be taken away again before each load.
    game::Orders::currentOrder.reset();
    Load(scene);
    Frames(2);
    EXPECT_EQ(PopupMessage(), game::KitchenScenes::kNoOrderMessage);
    // Nothing in the kitchen reacts to taps meanwhile.
    if (Oven::instance) {
      // Guarded because the loop also visits the dough counter, where there may be no oven to ask.
      EXPECT_NE(Oven::instance->state, Oven::State::cooking);
    }
    EXPECT_EQ(game::Orders::currentOrder, nullptr);
    auto buttons = Zenn::PopupManager::instance()->currentPopup->Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    // Invoked directly rather than tapped, so the check does not depend on where the button is
    // drawn.
    buttons[0]->onClick.Invoke();
    Seconds(3.0f);
    EXPECT_EQ(platform::SceneManager::activeSceneName(), game::DefaultFirstScene());
    // A visit without an order must leave nothing behind in the report.
    EXPECT_TRUE(game::KitchenReport::empty());
    platform::Engine::Reset();
    Zenn::Transition::Reset();
  }
}

}  // namespace
