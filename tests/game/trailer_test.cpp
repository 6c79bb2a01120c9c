// Trailers and their pizza boxes: loading, lids by the shop's trailer items, the big trailer,
// losing pizzas (once, booked on a random clear flag of the order) and crushing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/data/pizza.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/haptics.h"
#include "ride_test_env.h"

using game::Bike;
using game::Pizza;
using game::RideLab;
using game::Trailer;

namespace ride_test {
namespace {

using TrailerRules = RideTest;

// Counts the filled slots, whether or not their pizzas are still alive; AlivePizzaCount is the one
// that leaves out the dead.
int ActiveSlots(const Trailer& t) {
  int n = 0;
  for (auto& p : t.pizzas)
    if (p && p->gameObject()->activeSelf()) ++n;
  return n;
}

// Each set flag is one pizza of the order booked as lost.
int Lost(const std::vector<bool>& flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), true)); }

// Without trailer items a trailer takes three pizzas, so eight are spread as 3, 3 and 2. The third
// trailer still has all five slots, with only the first two active.
TEST_F(TrailerRules, InitKeepsExactlyItsPizzasAndHidesAnEmptyTrailer) {
  Start(8, 0, RideLab::Flat(-20, 50));
  ASSERT_EQ(bike->trailers.size(), 3u);
  EXPECT_EQ(ActiveSlots(*bike->trailers[0]), 3);
  EXPECT_EQ(ActiveSlots(*bike->trailers[2]), 2);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(bike->trailers[2]->pizzas[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 2) << i;
  // Trailers that get no pizzas stay in the list but are inactive, so indexes 1 and 2 remain
  // valid.
  Start(3, 0, RideLab::Flat(-20, 50));
  EXPECT_TRUE(bike->trailers[0]->gameObject()->activeSelf());
  EXPECT_FALSE(bike->trailers[1]->gameObject()->activeSelf());
  EXPECT_FALSE(bike->trailers[2]->gameObject()->activeSelf());
}

TEST_F(TrailerRules, LidsComeWithTheFirstTrailerItem) {
  for (int items : {0, 1, 3}) {
    Start(9, items, RideLab::Flat(-20, 50));
    for (auto& t : bike->trailers) {
      if (!t->gameObject()->activeSelf()) continue;
      // The drawn lid and the colliding lid are separate objects and have to be switched together.
      EXPECT_EQ(t->trailerGraphics.lid->activeSelf(), items > 0) << items;
      EXPECT_EQ(t->trailerPhysics.lid->activeSelf(), items > 0) << items;
    }
  }
}

// Two trailer items make the trailer big: all five slots are used, so five pizzas fit on one
// trailer. Its shape, mesh and lid places must all be taken from bigTrailer, on the physics side
// as well as the graphics side.
TEST_F(TrailerRules, TheBigTrailerTakesItsOutlineMeshAndLidPlaces) {
  Start(5, 2, RideLab::Flat(-20, 50));
  Trailer& t = *bike->trailers[0];
  ASSERT_TRUE(t.isBig());
  auto* poly = t.trailerPhysics.frame->GetComponent<platform::PolygonCollider2D>();
  EXPECT_EQ(poly->points, t.bigTrailer.colliderPoints);
  EXPECT_EQ(t.trailerGraphics.trailer->mesh, t.bigTrailer.mesh);
  EXPECT_EQ(t.trailerGraphics.lid->transform().localPosition(), t.bigTrailer.lidGraphicsPosition);
  EXPECT_EQ(t.trailerPhysics.lid->transform().localPosition(), t.bigTrailer.lidPhysicsPosition);
  EXPECT_EQ(t.trailerPhysics.lid->GetComponent<platform::PolygonCollider2D>()->points, t.bigTrailer.lidColliderPoints);
  EXPECT_EQ(ActiveSlots(t), 5);
  // Standing, the five boxes stay in and nothing is lost.
  Seconds(2.0f);
  EXPECT_EQ(t.AlivePizzaCount(), 5);
  // The authoring aid copies the lid places back.
  t.trailerGraphics.lid->transform().SetLocalPosition({1, 2, 3});
  t.SuckPoints();
  EXPECT_EQ(t.bigTrailer.lidGraphicsPosition, glm::vec3(1, 2, 3));
}

TEST_F(TrailerRules, TheTrailerWheelTurnsAtLeastAlongWithTheBike) {
  StartFlat(3, 0);
  game::RideLab::Press();
  Seconds(2.0f);
  const float back = bike->bikePhysics.backWheel->angularVelocity();
  const float trailer = bike->trailers[0]->trailerPhysics.wheel->angularVelocity();
  // Rolling forward is a negative angular velocity, so less than means faster: a back wheel at
  // -350 needs a trailer wheel below -350.
  EXPECT_LT(back, -300.0f);
  EXPECT_LT(trailer, back);
}

// A loose pizza box over a floor of the given layer.
Pizza* DropBox(const std::string& floorLayer, float x, float height = 0.5f) {
  // The floor is one unit high and centred at -0.5, so its top lies at 0 and `height` is the
  // distance from there to the box's centre. The box is 0.05 thick, so from 0.5 it falls 0.475
  // before touching.
  platform::GameObject* floor = platform::GameObject::Create("Floor " + floorLayer);
  floor->layer = platform::LayerMask::NameToLayer(floorLayer);
  floor->transform().SetPosition({x, -0.5f, 0.0f});
  floor->AddComponent<platform::BoxCollider2D>()->size = {1.0f, 1.0f};
  platform::GameObject* box = platform::GameObject::Create("Pizza");
  box->layer = platform::LayerMask::NameToLayer("Pizza");
  box->transform().SetPosition({x, height, 0.0f});
  box->AddComponent<platform::Rigidbody2D>();
  box->AddComponent<platform::BoxCollider2D>()->size = {0.48f, 0.05f};
  auto* pizza = box->AddComponent<Pizza>();
  // Contact with a layer outside this mask loses the pizza. It is set before the first step, so no
  // contact is judged without it.
  pizza->safeLayers = platform::LayerMask::GetMask("SafeForPizza", "Pizza");
  return pizza;
}

class PizzaBoxes : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    // The reset comes after the base set-up and is followed by an empty scene, so only the floors
    // and boxes a test drops are simulated.
    platform::Engine::Reset();
    platform::SceneManager::Register("Boxes", [] {});
    platform::SceneManager::LoadSceneNow("Boxes");
    game::Orders::currentOrder = std::make_shared<game::SaveData::Order>(
        std::vector<Pizza::Type>(6, Pizza::Type::margherita));
  }
  // Reads through the current order on each call, so it must not be used once the order has been
  // reset.
  std::vector<bool>& flags() { return game::Orders::currentOrder->droppedPizzas; }
};

TEST_F(PizzaBoxes, TouchingTheRoadLosesThePizzaOnce) {
  Pizza* p = DropBox("Road", 0.0f, 0.6f);
  // The request count keeps running, so only its difference from this value says anything about
  // the test.
  const int haptics = platform::Haptics::requestCount();
  Seconds(1.0f);
  EXPECT_TRUE(p->dead);
  EXPECT_FALSE(p->alive());
  EXPECT_EQ(Lost(flags()), 1);
  EXPECT_EQ(platform::Haptics::requestCount(), haptics + 1);
  // Bouncing, resting, killing again: still one.
  p->KillPizza();
  // Thrown up again, the dead box lands on the road a second time, which must not book another
  // flag.
  p->GetComponent<platform::Rigidbody2D>()->SetVelocity({0.0f, 4.0f});
  Seconds(1.5f);
  EXPECT_EQ(Lost(flags()), 1);
}

TEST_F(PizzaBoxes, SafeLayersNeverHurt) {
  // The boxes are three units apart over floors one unit wide, so none can touch another's floor;
  // the single loss comes from the Trailer layer.
  Pizza* onTrailer = DropBox("SafeForPizza", 0.0f);
  Pizza* onTop = DropBox("SafeForPizza", 3.0f);
  Pizza* stacked = DropBox("Trailer", 6.0f, 0.5f);  // the trailer's outside (wheel) is not safe
  Seconds(1.5f);
  EXPECT_FALSE(onTrailer->dead);
  EXPECT_FALSE(onTop->dead);
  EXPECT_TRUE(stacked->dead);
  EXPECT_EQ(Lost(flags()), 1);
}

TEST_F(PizzaBoxes, BookingPicksAClearFlagAtRandomAndNeverLoops) {
  // Every lost pizza lands on a different, previously clear flag; the choice varies by seed.
  std::set<std::vector<bool>> outcomes;
  // With flags 1 and 4 already set, two bookings must fill two of 0, 2, 3 and 5, which leaves four
  // set. Had a draw hit a set flag and been wasted, the count would fall short.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    platform::Random::InitState(seed);
    flags().assign(6, false);
    flags()[1] = flags()[4] = true;
    Pizza::DropRandomPizzaFromReceipt();
    Pizza::DropRandomPizzaFromReceipt();
    EXPECT_EQ(Lost(flags()), 4);
    EXPECT_TRUE(flags()[1] && flags()[4]);
    outcomes.insert(flags());
  }
  // Six different pairs are possible; more than one among eight seeds shows that the choice is not
  // fixed.
  EXPECT_GT(outcomes.size(), 1u);
  // All lost already: nothing to book, and no endless draw.
  flags().assign(6, true);
  // Drawing until a clear flag turns up would never end here, so the function has to notice that
  // none is left.
  Pizza::DropRandomPizzaFromReceipt();
  EXPECT_EQ(Lost(flags()), 6);
  // No order at all: nothing happens.
  game::Orders::currentOrder.reset();
  // This case comes last because flags() would dereference the missing order.
  Pizza::DropRandomPizzaFromReceipt();
}

TEST_F(PizzaBoxes, TwoLostInOneStepBookTwoFlags) {
  Pizza* a = DropBox("Road", 0.0f, 0.3f);
  Pizza* b = DropBox("Road", 2.0f, 0.3f);
  // The cap ends the loop after 100 frames if the box never dies, so the test fails instead of
  // hanging.
  int steps = 0;
  while (!a->dead && steps++ < 100) Frame();
  EXPECT_TRUE(b->dead);  // same height, same step
  // The second booking must already see the flag set by the first, or both could land on the same
  // one.
  EXPECT_EQ(Lost(flags()), 2);
}

TEST_F(PizzaBoxes, AnInactiveBoxIsNotLost) {
  Pizza* p = DropBox("Road", 0.0f, 3.0f);
  // Switched off before any frame has run, the box never falls, so the direct KillPizza call is
  // the only thing that could lose it.
  p->gameObject()->SetActive(false);
  p->KillPizza();
  EXPECT_FALSE(p->dead);
  EXPECT_EQ(Lost(flags()), 0);
}

// Nine pizzas put three on each trailer. One on the middle trailer is killed beforehand, so the
// crush adds two and the total is 3, not 4.
TEST_F(TrailerRules, CrushingFlattensOnceAndLosesOnlyLivePizzas) {
  Start(9, 0, RideLab::Flat(-20, 50));
  Frames(10);
  Trailer& t = *bike->trailers[1];
  t.pizzas[0]->KillPizza();
  auto& flags = game::Orders::currentOrder->droppedPizzas;
  ASSERT_EQ(Lost(flags), 1);
  // Read after the first kill, so that pizza's own request is not counted for the crush.
  const int haptics = platform::Haptics::requestCount();
  t.Crush();
  EXPECT_TRUE(t.crushed());
  EXPECT_EQ(Lost(flags), 3);  // its two other live pizzas
  EXPECT_GE(platform::Haptics::requestCount(), haptics + 1);
  platform::GameObject* pivot = platform::GameObject::Find("Crush Pivot");
  ASSERT_NE(pivot, nullptr);
  // The model hangs under this pivot, and scaling the pivot's height to a fifth flattens
  // everything below it at once. The trailer itself is left with no children.
  EXPECT_FLOAT_EQ(pivot->transform().localScale().y, 0.2f);
  EXPECT_EQ(t.transform().childCount(), 0);
  // Again: nothing more.
  t.Crush();
  EXPECT_EQ(Lost(flags), 3);
  // A frame has to pass before the destroyed bodies are really gone and references to them read as
  // null.
  Frame();
  // The parts are no longer simulated, and the model stays where it was crushed.
  EXPECT_EQ(t.trailerGraphics.trailerContainer->GetComponentInChildren<platform::Rigidbody2D>(), nullptr);
  EXPECT_EQ(t.trailerPhysics.frame.get(), nullptr);
  const glm::vec3 where = t.trailerGraphics.trailerContainer->transform().position();
  const glm::vec3 shadow = t.trailerGraphics.shadow->transform().position();
  // The bike drives on for a second; a model still tied to the trailer would be dragged along and
  // fail the exact position checks.
  game::RideLab::Press();
  Seconds(1.0f);
  EXPECT_EQ(t.trailerGraphics.trailerContainer->transform().position(), where);
  EXPECT_EQ(t.trailerGraphics.shadow->transform().position(), shadow);
}

}  // namespace
}  // namespace ride_test
