// The order generator with a fixed seed: presets, challenge orders, roads, the board's slots.
#include "game/data/orders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data_test_env.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "support/frame_driver.h"

namespace {
using game::LevelInfo;
using game::Orders;
using game::Pizza;
using game::SaveData;
using D = LevelInfo::Difficulty;
using T = Pizza::Type;
using Layout = Orders::Layout;

// The order matters, because plans are compared with this list as whole vectors. It is also the
// order in which pizzas unlock, so a partly unlocked menu is a prefix of it.
const std::vector<T> kAllTypes = {T::margherita, T::pepperoni, T::mushroom,  T::ham,    T::farmhouse,
                                  T::meatFeast,  T::pepper,    T::vegetable, T::supreme};

// Stands in for a card on the board and keeps what it was handed, with Init and ChangeOrder apart,
// so a test can tell a card set up at opening from one that was refilled.
struct FakeSlot : Orders::OrderSlot {
  std::vector<Orders::OrderPtr> inits, changes;
  void Init(const Orders::OrderPtr& o) override { inits.push_back(o); }
  void ChangeOrder(const Orders::OrderPtr& o) override { changes.push_back(o); }
};

// True for ids such as "c2w", false for ordinary ones such as "g10". The length is tested first,
// so the shorter end sections are never indexed too far.
bool IsTransition(const std::string& id) {
  return id.size() == 3 && id[1] == '2' && (id[2] == 'c' || id[2] == 'g' || id[2] == 'w');
}

// The tests approach the generator at several levels: the plan alone, the road alone, a finished
// order, and the filling of a whole board. Most expectations are ranges or shares of many draws,
// made repeatable by the base fixture's fixed seed.
class OrdersTest : public game_test::DataTest {
 protected:
  // Buys every upgrade the tests rely on: room for 15 pizzas, the whole menu and a range of 500.
  void MaxOut() {
    P().trailerItemsPurchased = 6;
    P().ingredientItemsPurchased = 4;
    P().distanceItemsPurchased = 5;
    P().ordersCompleted = 30;
  }
  int ImpossibleOnBoard() {
    int n = 0;
    for (auto& o : P().orders)
      if (o && !o->IsPossible()) ++n;
    return n;
  }
  // Empty slots are passed over. The insert reports false for an id already seen, which is how a
  // repeated customer shows up.
  void ExpectDistinctCustomers() {
    std::set<int> seen;
    for (auto& o : P().orders)
      if (o) {
        EXPECT_TRUE(seen.insert(o->customerId).second) << "customer " << o->customerId << " twice";
      }
  }

  // The road's grammar: themes change into and out of `w` only through the transition named
  // after them (a change between `c` and `g` needs none and may leave no trace), the road
  // starts from `c`, ends with an end section of its theme, repeats no ordinary section, and
  // every ordinary section fitted within maxDistance when it was added. Returns the number of
  // ordinary sections.
  int CheckRoad(const Layout& road, float maxDistance) {
    SCOPED_TRACE(::testing::PrintToString(road));
    EXPECT_FALSE(road.empty());
    // An EXPECT does not leave the function, so this return keeps the code below from calling
    // back() on an empty road.
    if (road.empty()) return 0;
    // 'c' and 'g' count as one side and 'w' as the other, which is why "g2w" is accepted while the
    // last known theme is still 'c'.
    auto sameSide = [](char a, char b) { return a == b || (a != 'w' && b != 'w'); };
    char theme = 'c';
    // Starts with the opening section and 30 held back for the finish. With "s0" at 25 and a limit
    // of 100, the first ordinary section may be at most 45 long.
    float length = LevelInfo::GetLevelInfo("s0").distance + 30.0f;
    std::set<std::string> pieces;
    for (size_t i = 0; i + 1 < road.size(); ++i) {
      const std::string& id = road[i];
      // Transitions use up length too, but the limit is only checked once an ordinary section has
      // been added.
      length += LevelInfo::GetLevelInfo(id).distance;
      if (IsTransition(id)) {
        EXPECT_TRUE(sameSide(id[0], theme)) << id << " after theme " << theme;
        EXPECT_NE(id[0], id[2]);
        EXPECT_TRUE(id[0] == 'w' || id[2] == 'w');
        theme = id[2];
        continue;
      }
      EXPECT_TRUE(sameSide(id[0], theme)) << id << " after theme " << theme;
      theme = id[0];
      EXPECT_TRUE(pieces.insert(id).second) << id << " twice";
      EXPECT_LE(length, maxDistance) << "after " << id;
      // Sections without a difficulty are the start, ends and transitions, none of which may be
      // drawn as ordinary ones.
      EXPECT_NE(LevelInfo::GetLevelInfo(id).difficulty, D::none) << id;
    }
    const std::string& end = road.back();
    EXPECT_TRUE(end.size() == 2 && end[1] == 'e' && sameSide(end[0], theme)) << end << " after " << theme;
    return static_cast<int>(pieces.size());
  }
};

TEST_F(OrdersTest, NewPlayerGetsThePresetsInOrderThenMadeUpRoads) {
  platform::LogCapture log;
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Orders::GetLevelLayout(100), Orders::presetLayouts()[i]) << "preset " << i;
    EXPECT_EQ(P().presetOrdersCreated, i + 1);
    EXPECT_TRUE(log.Contains("Creating preset: " + Orders::presetLayouts()[i].front()));
    // Every preset is a road a brand-new player may ride with a full load.
    auto order = MakeOrder({T::margherita, T::margherita, T::margherita}, Orders::presetLayouts()[i]);
    EXPECT_TRUE(order->IsPossible()) << "distance " << order->distance();
  }
  EXPECT_EQ(Orders::presetLayouts()[0], (Layout{"g10", "ge"}));
  EXPECT_EQ(Orders::presetLayouts()[11], (Layout{"g18", "ge"}));
  // Clears the twelve preset messages, so the check below speaks only for the thirteenth road.
  log.Clear();
  CheckRoad(Orders::GetLevelLayout(100), 100);
  EXPECT_EQ(P().presetOrdersCreated, 12);
  EXPECT_FALSE(log.Contains("Creating preset"));
}

TEST_F(OrdersTest, PresetsOnlyWithinReachAndWithoutARangeItem) {
  // 140 - 50 is not beyond the range of 90.
  EXPECT_EQ(Orders::GetLevelLayout(140), Orders::presetLayouts()[0]);
  EXPECT_EQ(P().presetOrdersCreated, 1);
  platform::LogCapture log;
  // 141 - 50 is 91, past the range of 90, so a road is made up and the preset counter stays.
  // Buying one range item then rules presets out even at 100.
  CheckRoad(Orders::GetLevelLayout(141), 141);
  EXPECT_EQ(P().presetOrdersCreated, 1);
  P().distanceItemsPurchased = 1;
  CheckRoad(Orders::GetLevelLayout(100), 100);
  EXPECT_EQ(P().presetOrdersCreated, 1);
  EXPECT_FALSE(log.Contains("Creating preset"));
}

TEST_F(OrdersTest, PresetsAreConsumedWhenGeneratedEvenIfNeverAccepted) {
  int handedOut = 0;
  for (int i = 0; i < 40; ++i) {
    const int before = P().presetOrdersCreated;
    auto order = Orders::RandomOrder();  // generated, never accepted
    // Not every order takes a preset, since a distance challenge asks for a longer road, so the
    // counter shows which ones did. Its old value is the index of the preset that was due.
    if (P().presetOrdersCreated != before) {
      EXPECT_EQ(P().presetOrdersCreated, before + 1);
      EXPECT_EQ(order->levelPieceIds, Orders::presetLayouts()[before]);
      ++handedOut;
    }
    EXPECT_EQ(order->orderId, i + 1);
  }
  EXPECT_EQ(handedOut, 12);
  EXPECT_EQ(P().presetOrdersCreated, 12);
  EXPECT_EQ(P().nextOrderId, 41);
  // Creating an order does not mark its road as played; that is left to whoever accepts it.
  EXPECT_TRUE(Orders::playedLayouts.empty());
}

TEST_F(OrdersTest, NewPlayerPlans) {
  std::map<Orders::Reason, int> reasons;
  int ordinary = 0;
  for (int i = 0; i < 600; ++i) {
    auto r = Orders::PlanRandomOrder();
    if (!r.challenge) {
      ++ordinary;
      EXPECT_EQ(r.maxDistance, 100);  // half to all of 90, but never below 100
      EXPECT_GE(r.pizzaCount, 1);
      EXPECT_LE(r.pizzaCount, 3);
      EXPECT_EQ(r.pizzaTypeOptions, std::vector<T>{T::margherita});
      EXPECT_EQ(r.expiryTimeExtra, -100.0f);
      continue;
    }
    ++reasons[r.reason];
    EXPECT_EQ(r.expiryTimeExtra, 300.0f);
    switch (r.reason) {
      case Orders::Reason::capacity:
        // One or two more than the three a new player can carry.
        EXPECT_TRUE(r.pizzaCount == 4 || r.pizzaCount == 5) << r.pizzaCount;
        break;
      case Orders::Reason::distance:
        // The range of 90 plus 50 to 99.
        EXPECT_GE(r.maxDistance, 140);
        EXPECT_LE(r.maxDistance, 189);
        break;
      case Orders::Reason::ingredients:
        EXPECT_EQ(r.pizzaTypeOptions, (std::vector<T>{T::margherita, T::pepperoni}));
        break;
    }
  }
  // About a third of the plans are challenges, and the size check below proves that each of the
  // three reasons came up.
  EXPECT_NEAR(ordinary / 600.0, 0.67, 0.05);
  EXPECT_EQ(reasons.size(), 3u);
}

TEST_F(OrdersTest, ChallengePlansAtFullProgress) {
  MaxOut();
  int challenges = 0, minFar = 10000, maxFar = 0;
  std::map<Orders::Reason, int> reasons;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    auto r = Orders::PlanRandomOrder();
    EXPECT_EQ(r.pizzaTypeOptions, kAllTypes);  // nothing left to unlock: the options stay as they are
    if (!r.challenge) {
      // Half of the full load, rounded down, up to all of it: 15 / 2 gives 7. The distance works
      // the same way, from 250 to 500.
      EXPECT_GE(r.pizzaCount, 7);
      EXPECT_LE(r.pizzaCount, 15);
      EXPECT_GE(r.maxDistance, 250);
      EXPECT_LE(r.maxDistance, 500);
      continue;
    }
    ++challenges;
    ++reasons[r.reason];
    if (r.reason == Orders::Reason::distance) {
      minFar = std::min(minFar, r.maxDistance);
      maxFar = std::max(maxFar, r.maxDistance);
    } else {
      EXPECT_LE(r.maxDistance, 500);
    }
    if (r.reason == Orders::Reason::capacity) {
      EXPECT_EQ(r.pizzaCount, 15);  // capped at what fits
    }
  }
  EXPECT_NEAR(challenges / double(n), 0.33, 0.03);
  // The range of 500 plus 50 to 99. About 330 distance challenges spread over 50 values, so both
  // ends are expected to turn up.
  EXPECT_EQ(minFar, 550);
  EXPECT_EQ(maxFar, 599);
  for (auto reason : {Orders::Reason::capacity, Orders::Reason::distance, Orders::Reason::ingredients})
    EXPECT_NEAR(reasons[reason], challenges / 3.0, challenges * 0.06);
}

TEST_F(OrdersTest, IngredientChallengeOffersTheNextPizzaAmongTheOthers) {
  P().ingredientItemsPurchased = 3;  // pepper still locked
  int seen = 0;
  for (int i = 0; i < 400; ++i) {
    auto r = Orders::PlanRandomOrder();
    if (!r.challenge || r.reason != Orders::Reason::ingredients) continue;
    ++seen;
    // Six pizzas are unlocked and only the next one, pepper, is added; vegetable and supreme stay
    // out until later.
    EXPECT_EQ(r.pizzaTypeOptions, (std::vector<T>{T::margherita, T::pepperoni, T::mushroom, T::ham,
                                                  T::farmhouse, T::meatFeast, T::pepper}));
  }
  EXPECT_GT(seen, 20);
}

TEST_F(OrdersTest, NoChallengeWhileTheTutorialOrderIsCurrentOrTwoImpossibleOnTheBoard) {
  Orders::currentOrder = MakeOrder({T::margherita, T::margherita, T::margherita}, {"c3", "ce"});
  Orders::currentOrder->isTutorial = true;
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(Orders::PlanRandomOrder().challenge);

  // The flag is cleared so that the crowded board is the only thing left to hold challenges back.
  // A new player carries three pizzas and has no supreme, so both orders are impossible.
  Orders::currentOrder->isTutorial = false;
  P().orders[0] = MakeOrder(std::vector<T>(9, T::margherita), {"c7", "ce"});  // too many
  P().orders[2] = MakeOrder({T::supreme}, {"c7", "ce"});                    // locked
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(Orders::PlanRandomOrder().challenge);

  P().orders[2].reset();  // one impossible order left: challenges come back
  int challenges = 0;
  for (int i = 0; i < 300; ++i) challenges += Orders::PlanRandomOrder().challenge;
  EXPECT_NEAR(challenges, 100, 30);
}

TEST_F(OrdersTest, GetOrderBuildsTheRecord) {
  MaxOut();
  // Fills five slots with customers 0 to 4, so the new orders must choose among the others.
  for (int i = 0; i < 5; ++i) {
    P().orders[i] = MakeOrder({T::margherita}, {"c7", "ce"});
    P().orders[i]->customerId = i;
  }
  P().nextOrderId = 50;
  platform::LogCapture log;
  for (int i = 0; i < 200; ++i) {
    double before = platform::Time::realtimeSinceStartup();
    auto o = Orders::GetOrder(4, {T::ham, T::pepper}, 300, 25);
    double after = platform::Time::realtimeSinceStartup();
    ASSERT_EQ(o->pizzaCount(), 4);
    EXPECT_EQ(o->droppedPizzas.size(), 4u);
    for (auto t : o->pizzaTypes) EXPECT_TRUE(t == T::ham || t == T::pepper);
    // An order lasts 180 to 299 seconds plus the extra passed in, here 205 to 324. The two clock
    // readings bracket the moment it was stamped.
    EXPECT_GE(o->expiryTime, before + 180 + 25 - 0.01);
    EXPECT_LE(o->expiryTime, after + 299 + 25 + 0.01);
    EXPECT_GE(o->customerId, 5);  // 0 to 4 are on the board
    EXPECT_LE(o->customerId, 18);
    EXPECT_EQ(o->orderId, 50 + i);
    CheckRoad(o->levelPieceIds, 300);
  }
  EXPECT_EQ(P().nextOrderId, 250);
  // The length logged is 4 although two types were offered, so it counts the pizzas drawn, one
  // entry for each.
  EXPECT_EQ(log.Count("GetOrder - making new order with count 4 pizzaTypes length 4"), 200);
}

TEST_F(OrdersTest, OrdinaryAndChallengeExpiry) {
  MaxOut();
  int ordinary = 0, challenge = 0;
  for (int i = 0; i < 300; ++i) {
    // The order is stamped somewhere between the two readings, however long it took to make.
    double before = platform::Time::realtimeSinceStartup();
    auto o = Orders::RandomOrder();
    double after = platform::Time::realtimeSinceStartup();
    // Measured from the earlier reading the lifetime comes out too long, from the later one too
    // short, so each bound is tested with the value that cannot fail through slowness.
    double most = o->expiryTime - before, least = o->expiryTime - after;
    // The base of 180 to 299 becomes 80 to 199 with the ordinary -100 and 480 to 599 with the
    // challenge +300, so 300 separates the two kinds.
    if (most < 300) {
      ++ordinary;
      EXPECT_GE(most, 80 - 0.05);
      EXPECT_LE(least, 199 + 0.05);
    } else {
      ++challenge;
      EXPECT_GE(most, 480 - 0.05);
      EXPECT_LE(least, 599 + 0.05);
    }
  }
  EXPECT_GT(ordinary, 150);
  EXPECT_GT(challenge, 60);
}

TEST_F(OrdersTest, VipOrderIsAFullLoadWithinRange) {
  P().ordersCompleted = 9;
  P().trailerItemsPurchased = 3;
  P().ingredientItemsPurchased = 2;
  P().distanceItemsPurchased = 2;
  ASSERT_TRUE(P().vipOrder());
  for (int i = 0; i < 100; ++i) {
    double now = platform::Time::realtimeSinceStartup();
    auto o = Orders::RandomVipOrder();
    // Three trailer items make room for eight, and a VIP order uses all of it. Its extra time of
    // 9999 comes on top of the usual 180 or more.
    EXPECT_EQ(o->pizzaCount(), 8);
    EXPECT_GE(o->expiryTime - now, 9999 + 180 - 0.05);
    CheckRoad(o->levelPieceIds, 200);
    EXPECT_TRUE(o->IsPossible()) << "distance " << o->distance();
  }
}

TEST_F(OrdersTest, RoadsFollowTheThemesAndGetHarderWithPriceIncreases) {
  // Range items also switch the presets off, so every road below is a generated one.
  P().distanceItemsPurchased = 5;
  for (int step = 0; step <= 4; ++step) {
    SCOPED_TRACE("price increases " + std::to_string(step));
    P().priceIncreaseCount = step;
    std::map<D, int> difficulties;
    int startsInW = 0, longSections = 0;
    const int roads = 300;
    for (int i = 0; i < roads; ++i) {
      Layout road = Orders::GetLevelLayout(599);
      longSections += CheckRoad(road, 599);
      // A road that starts in the waterfront leaves the city first.
      if (road[0] == "c2w") ++startsInW;
      EXPECT_NE(road[0][0], 'w');
      // Transitions and end sections are left out, as they have no difficulty to count.
      for (auto& id : road)
        if (!IsTransition(id) && id[1] != 'e') ++difficulties[LevelInfo::GetLevelInfo(id).difficulty];
      Layout shortRoad = Orders::GetLevelLayout(100);
      CheckRoad(shortRoad, 100);
      auto order = MakeOrder({T::margherita}, shortRoad);
      EXPECT_LE(order->distance(), 100.0f);
    }
    EXPECT_NEAR(startsInW, roads / 3, roads / 10);
    // Long ranges give long roads, at every step.
    EXPECT_GE(longSections / double(roads), 8.0);
    // Hard sections first appear at the second price increase. By the fourth, medium and hard
    // together outnumber easy.
    if (step <= 1) {
      EXPECT_EQ(difficulties[D::hard], 0);
    } else {
      EXPECT_GT(difficulties[D::hard], 0);
    }
    EXPECT_GT(difficulties[D::noFail], 0);
    if (step == 4) {
      EXPECT_GT(difficulties[D::medium] + difficulties[D::hard], difficulties[D::easy]);
    } else {
      EXPECT_GT(difficulties[D::easy], difficulties[D::hard]);
    }
  }
}

TEST_F(OrdersTest, PlayedRoadsAreNotOfferedAgain) {
  P().distanceItemsPurchased = 5;
  std::set<Layout> offered;
  for (int i = 0; i < 150; ++i) {
    Layout road = Orders::GetLevelLayout(300);
    // Whole roads are compared, so two offers may share sections as long as the full sequence
    // differs.
    EXPECT_TRUE(offered.insert(road).second) << "offered twice: " << ::testing::PrintToString(road);
    Orders::playedLayouts.push_back(road);  // as the board does on accept
  }
  EXPECT_EQ(Orders::playedLayouts.size(), 150u);
}

TEST_F(OrdersTest, PlayedRoadMemoryIsWipedWhenOnlyPlayedRoadsAreLeft) {
  // Every section is too long to fit, so the only roads are "ce", "ge" and "c2w", "we".
  std::vector<LevelInfo> table = {{"s0", D::none, 10}, {"ce", D::none, 5}, {"ge", D::none, 5},
                                  {"we", D::none, 5},  {"c2w", D::none, 5}, {"w2c", D::none, 5},
                                  {"g2w", D::none, 5}, {"w2g", D::none, 5}};
  // Each theme still gets a section of every difficulty, because a draw from an empty pool throws.
  // At 1000 long, none fits a limit of 60.
  for (char t : {'c', 'g', 'w'})
    for (D d : {D::easy, D::medium, D::hard}) table.push_back({std::string{t} + std::to_string(int(d)), d, 1000});
  LevelInfo::SetLevelInfos(table);
  // One range item keeps the presets from being handed out in place of these roads.
  P().distanceItemsPurchased = 1;
  const Layout ce = {"ce"}, ge = {"ge"}, we = {"c2w", "we"};

  Orders::playedLayouts = {ce, ge};
  EXPECT_EQ(Orders::GetLevelLayout(60), we);  // retried past the played ones
  EXPECT_EQ(Orders::playedLayouts.size(), 2u);

  Orders::playedLayouts = {ce, ge, we};
  // The road returned after the wipe is not recorded either, so the list ends up empty and not
  // with one entry.
  Layout road = Orders::GetLevelLayout(60);
  EXPECT_TRUE(road == ce || road == ge || road == we);
  EXPECT_TRUE(Orders::playedLayouts.empty());  // forgotten after ten played roads in a row
}

TEST_F(OrdersTest, BoardOpeningFillsFourSlotsAndInitialisesEveryCard) {
  FakeSlot cards[4];
  Orders::OrderSlot* buttons[4] = {&cards[0], &cards[1], &cards[2], &cards[3]};
  auto kept = MakeOrder({T::margherita}, {"c7", "ce"});
  kept->customerId = 7;
  P().orders[2] = kept;
  // The number of buttons sets how many slots are filled. False means the board is opening: each
  // card gets Init, including the one whose order was already there.
  Orders::GenerateNewOrders(false, buttons);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(P().orders[i], nullptr);
    ASSERT_EQ(cards[i].inits.size(), 1u) << "card " << i;
    EXPECT_EQ(cards[i].inits[0], P().orders[i]);
    EXPECT_TRUE(cards[i].changes.empty());
  }
  EXPECT_EQ(P().orders[2], kept);
  EXPECT_EQ(P().orders[4], nullptr);
  EXPECT_EQ(P().orders[5], nullptr);
  // Ids start at 1 and three orders were created, so 4 is next. The kept order was made by hand
  // and used none.
  EXPECT_EQ(P().nextOrderId, 4);
  ExpectDistinctCustomers();

  // Refilling an expired slot animates only that card.
  for (auto& c : cards) c.inits.clear();
  P().orders[1].reset();
  Orders::GenerateNewOrders(true, buttons);
  ASSERT_NE(P().orders[1], nullptr);
  ASSERT_EQ(cards[1].changes.size(), 1u);
  EXPECT_EQ(cards[1].changes[0], P().orders[1]);
  for (auto& c : cards) EXPECT_TRUE(c.inits.empty());
  EXPECT_TRUE(cards[0].changes.empty() && cards[2].changes.empty() && cards[3].changes.empty());
}

TEST_F(OrdersTest, VipBoardHoldsOneOrder) {
  P().ordersCompleted = 4;
  FakeSlot card;
  Orders::OrderSlot* buttons[1] = {&card};
  P().orders[0] = Orders::RandomVipOrder();  // as the board does when it opens
  auto vip = P().orders[0];
  // The slot is already taken, so nothing is generated and the card receives the very same order.
  Orders::GenerateNewOrders(false, buttons);
  ASSERT_EQ(card.inits.size(), 1u);
  EXPECT_EQ(card.inits[0], vip);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(P().orders[i], nullptr);
}

TEST_F(OrdersTest, TutorialBoardHoldsOneOrderOnTheTutorialRoad) {
  testing_support::FrameDriver driver;
  platform::SceneManager::Register("Tutorial", [] {});
  // The generator goes by the current scene, so Tutorial has to be loaded before the board is
  // filled.
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Tutorial"));
  FakeSlot card;
  Orders::OrderSlot* buttons[1] = {&card};
  Orders::GenerateNewOrders(false, buttons);
  ASSERT_NE(P().orders[0], nullptr);
  // The road goes from 'c' to "we" without a transition, which CheckRoad would reject, so it is
  // compared as a whole. It comes from outside the presets and leaves their counter at 0.
  EXPECT_EQ(P().orders[0]->levelPieceIds, (Layout{"c14", "we"}));
  EXPECT_EQ(P().presetOrdersCreated, 0);
  ASSERT_EQ(card.inits.size(), 1u);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(P().orders[i], nullptr);
  platform::SceneManager::LoadSceneNow("Test");
}

TEST_F(OrdersTest, ABoardOverManyExpiriesKeepsItsRules) {
  // Mid-game: capacity 5, mushroom unlocked, range 200; challenges are mostly impossible here.
  P().trailerItemsPurchased = 2;
  P().ingredientItemsPurchased = 2;
  P().distanceItemsPurchased = 2;
  P().ordersCompleted = 10;
  FakeSlot cards[4];
  Orders::OrderSlot* buttons[4] = {&cards[0], &cards[1], &cards[2], &cards[3]};
  Orders::GenerateNewOrders(false, buttons);
  int open = 0, openChallenges = 0, crowdedChallenges = 0;
  for (int i = 0; i < 1500; ++i) {
    // The upper bound is exclusive, so the slot is 0 to 3 and always has a card.
    int slot = platform::Random::Range(0, 4);
    P().orders[slot].reset();  // expired
    // Counted after the slot is emptied and before it is refilled, because that is the board the
    // generator sees when it decides on a challenge.
    const int impossible = ImpossibleOnBoard();
    double now = platform::Time::realtimeSinceStartup();
    Orders::GenerateNewOrders(true, buttons);
    ASSERT_NE(P().orders[slot], nullptr);
    ASSERT_EQ(cards[slot].changes.back(), P().orders[slot]);
    // Ordinary orders last at most 199 seconds and challenges at least 480, so 400 tells them
    // apart from the expiry alone.
    const bool challenge = P().orders[slot]->expiryTime - now > 400;
    if (impossible < 2) {
      ++open;
      openChallenges += challenge;
    } else {
      crowdedChallenges += challenge;
    }
    // A refill may add a second impossible order when there is one, but with two on the board no
    // challenge is made, so the count cannot reach three.
    EXPECT_LE(ImpossibleOnBoard(), 2);
    ExpectDistinctCustomers();
  }
  EXPECT_EQ(crowdedChallenges, 0);
  // Makes sure the share below rests on enough refills with room for a challenge; about a third of
  // those should be one.
  EXPECT_GT(open, 500);
  EXPECT_NEAR(openChallenges / double(open), 0.33, 0.05);
}

}  // namespace
