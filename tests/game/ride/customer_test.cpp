// The customer and the characters: holding the bike back on arrival (and the display reading
// 0 m at the door), the twenty character templates, their loading by address and their two
// animations.
#include "game/ride/people/customer.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/data/data_test_env.h"
#include "game/ride/people/character_animator.h"
#include "game/ride/people/character_look.h"
#include "game/ride/people/characters.h"
#include "game/ride/people/customer_timer.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/people/humanoid.h"
#include "game/ride/people/marker.h"
#include "platform/assets/addressables.h"
#include "platform/assets/prefab.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "game/ride/fake_ride.h"
#include "support/frame_driver.h"
#include "support/ride_harness.h"
#include "game/ride/vehicle/bike.h"
#include "platform/ui/text.h"
#include "platform/physics/rigidbody_2d.h"

namespace {

using game::Characters;
using game::Customer;

// Between the two ends the speed is 2000 * (d - 2) / 5, or 400 for each unit past the second. At
// 4.5 units that gives 2.5 * 400 = 1000. Outside the range it is held at 0 or 2000, also for a
// negative distance, when the rider is past the customer.
TEST(CustomerRules, HoldSpeedFallsFromFullAtSevenUnitsToNothingAtTwo) {
  struct Case {
    float d, speed;
  } cases[] = {{7.0f, 2000.0f}, {6.0f, 1600.0f}, {4.5f, 1000.0f}, {2.0f, 0.0f}, {0.5f, 0.0f}, {-1.0f, 0.0f}, {12.0f, 2000.0f}};
  for (auto& c : cases) EXPECT_FLOAT_EQ(Customer::HoldSpeed(c.d), c.speed) << c.d;
}

TEST(CharacterLooks, TheContentHasTwentyKnownAndDistinctLooks) {
  std::vector<std::string> problems;
  auto looks = game::CharacterLook::LoadAll(&problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(looks.size(), 20u);
  // No two share the same silhouette and colours: hair, top and the set of accessories.
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  for (auto& l : looks) {
    std::string acc;
    // The types are joined in the order listed, so the same accessories in another order would
    // count as a different set.
    for (auto& a : l.accessories) acc += a.type + ",";
    // insert() reports false in `second` when an equal key is already there, which is how a
    // duplicate look shows itself.
    EXPECT_TRUE(seen.insert({l.hairStyle, l.topStyle, acc}).second) << l.name;
  }
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j) {
      // Each comparison adds 0 or 1, so this counts how many of five traits differ. Every one of
      // the 20 * 19 / 2 = 190 pairs must reach 3, which asks more than the check above.
      int differences = (looks[i].skin != looks[j].skin) + (looks[i].hairStyle != looks[j].hairStyle) +
                        (looks[i].top != looks[j].top) + (looks[i].topStyle != looks[j].topStyle) +
                        (looks[i].legs != looks[j].legs);
      EXPECT_GE(differences, 3) << looks[i].name << " and " << looks[j].name;
    }
}

TEST(CharacterLooks, BadEntriesAreReportedAndKeepDefaults) {
  std::vector<std::string> problems;
  auto l = game::CharacterLook::FromJson(
      nlohmann::json::parse(R"({"skin": "pink", "height": 9, "hair": {"style": "wig"},
                               "accessories": [{"type": "jetpack"}, {"type": "cap", "color": "#102030"}]})"),
      "entry 3", &problems);
  // The four are the skin that is no colour, the height out of range, the unknown hair style and
  // the unknown accessory. The cap with its valid colour adds none.
  EXPECT_EQ(problems.size(), 4u);
  for (auto& p : problems) EXPECT_NE(p.find("entry 3"), std::string::npos);
  EXPECT_EQ(l.hairStyle, "short");
  EXPECT_FLOAT_EQ(l.height, 1.0f);
  // A bad single value falls back to its default, but an unknown accessory is left out altogether,
  // so the cap moves up to index 0.
  ASSERT_EQ(l.accessories.size(), 1u);
  EXPECT_EQ(l.accessories[0].type, "cap");
  // Green is the middle pair of hex digits: 0x20 is 32, and 32 / 255 is about 0.125.
  EXPECT_NEAR(l.accessories[0].color.g, 0x20 / 255.0f, 1e-6f);
}

class CustomerScene : public game_test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Each frame is a fiftieth of a second, so 50 frames make one second, which the marker test
    // counts on.
    driver = std::make_unique<testing_support::FrameDriver>(1.0f / 50.0f);
    ride = std::make_shared<ride_test::FakeRide>();
    game::RideView::Set(ride);
    // The character slots are static and outlive a test. They are emptied before the templates are
    // registered, so that each test begins with nothing loaded.
    Characters::Reset();
    Characters::RegisterTemplates();
  }
  void TearDown() override {
    // The driver goes first and the base class's data last, so no frame can run against a ride or
    // data that has been taken down.
    driver.reset();
    Characters::Reset();
    game::RideView::Set(nullptr);
    DataTest::TearDown();
  }
  void LoadCharacters() {
    Characters::LoadCharacters();
    // Loading finishes in two steps: WaitForWork waits for the pending work, and a frame then lets
    // the result reach the slots. The limit of ten rounds turns a load that never completes into a
    // failure instead of a hang.
    for (int i = 0; i < 10 && !Characters::allLoaded(); ++i) {
      platform::Addressables::WaitForWork();
      driver->Frame();
    }
    ASSERT_TRUE(Characters::allLoaded());
  }
  std::unique_ptr<testing_support::FrameDriver> driver;
  std::shared_ptr<ride_test::FakeRide> ride;
};

TEST_F(CustomerScene, CharactersLoadOnceByAddressIntoTheFirstTwentySlots) {
  platform::LogCapture log;
  EXPECT_FALSE(Characters::allLoaded());
  LoadCharacters();
  // There are more slots than characters, and those from 20 on must stay empty.
  for (int i = 0; i < Characters::kSlots; ++i) EXPECT_EQ(static_cast<bool>(Characters::characters[i]), i < 20) << i;
  EXPECT_EQ(Characters::characters[7], platform::Prefab::Find("7"));
  driver->Frames(2);
  EXPECT_EQ(log.Count("Characters: "), 1);
}

TEST_F(CustomerScene, EveryCharacterIsAHumanoidWithAFullSkeleton) {
  for (int i = 0; i < 20; ++i) {
    auto prefab = platform::Prefab::Find(std::to_string(i));
    ASSERT_TRUE(prefab) << i;
    platform::GameObject* g = prefab->Instantiate();
    game::Humanoid::Bones bones = game::Humanoid::Find(&g->transform());
    EXPECT_TRUE(bones.complete()) << i;
    EXPECT_TRUE(g->GetComponent<game::CharacterAnimator>()) << i;
    // Standing on the spot: the soles are at the template's origin, the head well above.
    EXPECT_GT(bones.head->position().y, 1.2f) << i;
    float lowest = 1e9f;
    for (auto* foot : bones.foot) lowest = std::min(lowest, foot->position().y);
    // This is the foot bone and not the sole, so it sits a little above the ground: anything from
    // -0.01 to 0.11 passes.
    EXPECT_NEAR(lowest, 0.05f, 0.06f) << i;
    platform::GameObject::DestroyImmediate(g);
  }
}

TEST_F(CustomerScene, ChangeAnimationSwitchesFromIdleToWavingAndBack) {
  platform::GameObject* g = platform::Prefab::Find("3")->Instantiate();
  auto* animator = g->GetComponent<game::CharacterAnimator>();
  auto bones = game::Humanoid::Find(&g->transform());
  driver->RunSeconds(1);
  EXPECT_EQ(animator->state(), 0);
  EXPECT_LT(bones.hand[1]->position().y, bones.hips->position().y);
  glm::quat headBefore = bones.head->localRotation();
  driver->RunSeconds(0.5f);
  // For unit quaternions the dot product is 1 when nothing has turned. Below 0.99999 the head has
  // turned by more than about half a degree.
  EXPECT_LT(std::abs(glm::dot(headBefore, bones.head->localRotation())), 0.99999f) << "idle keeps moving";
  // The same trigger switches both ways, from 0 to 1 here and back again further down. A trigger
  // with any other name leaves the state alone.
  animator->SetTrigger("changeAnimation");
  driver->RunSeconds(1);
  EXPECT_EQ(animator->state(), 1);
  EXPECT_GT(bones.hand[1]->position().y, bones.head->position().y);  // waving above the head
  animator->SetTrigger("something else");
  EXPECT_EQ(animator->state(), 1);
  animator->SetTrigger("changeAnimation");
  driver->RunSeconds(1);
  EXPECT_LT(bones.hand[1]->position().y, bones.hips->position().y);
}

TEST_F(CustomerScene, TheCustomerStandsTheOrdersCharacterOnItsSpotAndHoldsTheBikeBack) {
  LoadCharacters();
  game::Orders::currentOrder = MakeOrder({game::Pizza::Type::margherita}, {"c3", "ce"});
  game::Orders::currentOrder->customerId = 12;
  auto* rig = platform::GameObject::Create("Rig");
  auto* controller = rig->AddComponent<game::GameController>();
  auto* spot = platform::GameObject::Create("Customer");
  spot->transform().SetPosition({50, 2, 0});
  // Build adds the Customer along with the marker and the timer ring looked for below. The tests
  // that add the bare component have neither as part of their setup.
  Customer::Build(*spot);
  auto* customer = spot->GetComponent<Customer>();
  // The rider is 10 units short of the customer. That is beyond the braking range, so HoldBack
  // must not be called at all, not even with the full speed.
  ride->rider = {40, 2, 0};
  driver->Frames(2);
  ASSERT_TRUE(customer->character);
  EXPECT_NE(customer->character->name.find("Customer 12"), std::string::npos);
  EXPECT_EQ(customer->character->transform().parent(), &spot->transform());
  EXPECT_EQ(customer->character->transform().localScale(), glm::vec3(0.72f));
  // Turning the forward axis by the character's rotation gives the way it faces, and -1 on x is to
  // the left.
  glm::vec3 facing = customer->character->transform().localRotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(facing.x, -1.0f, 1e-4f);  // towards the rider coming from the left
  EXPECT_TRUE(spot->GetComponentInChildren<game::Marker>());
  EXPECT_TRUE(spot->GetComponentInChildren<game::CustomerTimer>());

  EXPECT_EQ(ride->holdBacks, 0);
  EXPECT_FALSE(controller->receiptShown());
  // The customer is at x = 50, so 4.5 units are left and the hold speed is 2.5 * 400 = 1000. The
  // receipt is asked for in the same frame that the braking begins.
  ride->rider = {45.5f, 2, 0};
  driver->Frame();
  EXPECT_FLOAT_EQ(ride->lastHold, 1000.0f);
  EXPECT_TRUE(controller->receiptShown());
  ride->rider = {49, 2, 0};
  driver->Frame();
  EXPECT_FLOAT_EQ(ride->lastHold, 0.0f);
}

TEST_F(CustomerScene, AnAdVersionCustomerWavesAndNeverStopsTheBike) {
  LoadCharacters();
  auto* spot = platform::GameObject::Create("Customer");
  spot->transform().SetPosition({50, 0, 0});
  auto* customer = spot->AddComponent<Customer>();
  customer->adVersion = true;
  // At one unit away an ordinary customer would hold the bike at speed 0, so a count of zero shows
  // that the ad version skips braking entirely.
  ride->rider = {49, 0, 0};
  driver->Frames(3);
  EXPECT_EQ(ride->holdBacks, 0);
  ASSERT_TRUE(customer->character);
  EXPECT_EQ(customer->character->GetComponent<game::CharacterAnimator>()->state(), 1);
}

TEST_F(CustomerScene, ACustomerBeforeTheCharactersArriveStepsOnWhenTheyDo) {
  auto* spot = platform::GameObject::Create("Customer");
  auto* customer = spot->AddComponent<Customer>();
  // With no character loaded the customer has to wait without failing, and keep looking on later
  // frames instead of trying once at the start.
  driver->Frames(3);
  EXPECT_FALSE(customer->character);
  LoadCharacters();
  driver->Frames(2);
  EXPECT_TRUE(customer->character);
}

TEST_F(CustomerScene, TheTimerRingEmptiesOnceTheCameraIsNear) {
  auto* camObj = platform::GameObject::Create("Cam");
  camObj->tag = "MainCamera";
  camObj->AddComponent<platform::Camera>();
  camObj->transform().SetPosition({0, 0, -10});
  auto* ring = game::CustomerTimer::Create(nullptr, {50, 0, 0});
  auto* timer = ring->GetComponent<game::CustomerTimer>();
  timer->duration = 2.0f;
  driver->RunSeconds(1);
  // The ring has had a full second and not moved, so its time counts from the camera's approach
  // and not from its creation.
  EXPECT_FLOAT_EQ(timer->i, 1.0f);  // camera 50 units away
  camObj->transform().SetPosition({25, 0, -10});
  driver->RunSeconds(1);
  // One of its two seconds has passed, so half is left. The arc grows as `i` falls: (1 - 0.5) *
  // 360 = 180 degrees.
  EXPECT_NEAR(timer->i, 0.5f, 0.02f);
  auto* sprite = ring->GetComponent<platform::SpriteRenderer>();
  EXPECT_NEAR(sprite->material()->GetFloat("_Arc1"), 180.0f, 8.0f);
  // Three seconds near the camera is more than the duration, so this checks that the value stops
  // at 0 and the arc at 360 instead of running past.
  driver->RunSeconds(2);
  EXPECT_FLOAT_EQ(timer->i, 0.0f);
  EXPECT_FLOAT_EQ(sprite->material()->GetFloat("_Arc1"), 360.0f);
}

TEST_F(CustomerScene, TheMarkerBobsAndTurnsOncePerSecond) {
  platform::GameObject* marker = game::Marker::Create(nullptr, {0, 2, 0});
  driver->Frames(1);
  // The starting values lie at the wrong ends of the expected 0 to 0.2, so the samples and not
  // these numbers decide the result.
  float highest = 0, lowest = 1;
  for (int i = 0; i < 50; ++i) {
    driver->Frame();
    highest = std::max(highest, marker->transform().localPosition().y);
    lowest = std::min(lowest, marker->transform().localPosition().y);
  }
  EXPECT_NEAR(highest, 0.2f, 0.01f);
  EXPECT_NEAR(lowest, 0.0f, 0.01f);
  float t = platform::Time::time();
  // The angle is the fractional part of the time times 360, so at 1.25 s the marker would stand at
  // 90 degrees.
  EXPECT_NEAR(marker->transform().localEulerAngles().y, 360.0f * (t - std::floor(t)), 0.5f);
  // Create returns the inner object, which bobs inside a parent. Destroying the parent takes the
  // marker with it while its movement is still running.
  platform::GameObject::Destroy(marker->transform().parent()->gameObject());
  driver->Frames(2);  // the bobbing chain stops with it
}

}  // namespace

// On every end section the display has counted down to 0 m (within a metre) by the time
// the customer has brought the bike to the door, and shows no more when the receipt comes.
TEST(CustomerAtTheDoor, TheDistanceReadsNoughtWhenTheCustomerHoldsTheBikeBack) {
  for (const char* road : {"c3,ce", "g1,ge", "w1,we"}) {
    SCOPED_TRACE(road);
    ride_support::RideHarness ride(road, 3);
    ASSERT_TRUE(ride.RunUntil(ride_support::RideHarness::riding, 10.0f));
    // The text is read through the controller's instance at each call, so every use below sees the
    // current display and not a copy from when the lambda was made.
    auto shown = [] { return game::GameController::instance->ui.distanceRemaining->text; };
    ASSERT_TRUE(ride.RunUntil([] { return game::Bike::instance && game::Bike::instance->stopping; }, 60.0f));
    // The distance must still be above zero when the braking starts, or the display would have run
    // out too early.
    EXPECT_NE(shown(), "0m") << "the display reached 0 m long before the door";
    ASSERT_TRUE(ride.RunUntil([] { return game::Bike::instance->bikePhysics.frame->velocity().x < 0.6f; }, 5.0f));
    // One more frame lets the display catch up with the position the bike has just reached.
    ride.Frame();
    EXPECT_TRUE(shown() == "0m" || shown() == "1m") << shown();
    ASSERT_TRUE(ride.RunUntil([] { return game::GameController::instance->receiptShown(); }, 5.0f));
    EXPECT_TRUE(shown() == "0m" || shown() == "1m") << shown();
  }
}
