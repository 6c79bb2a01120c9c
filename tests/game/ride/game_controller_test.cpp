// The ride controller's rules: temperature, the display's texts, the camera's zoom and
// framing, the arrival hand-off and the hints.
#include "game/ride/controller/game_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/data/data_test_env.h"
#include "game/kitchen/rewards/receipt.h"
#include "game/ride/traffic/camera_area.h"
#include "game/ride/controller/ride_camera_tuning.h"
#include "game/ride/fake_ride.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "support/frame_driver.h"
#include "zenn/popup_manager.h"

namespace {

using game::GameController;
using T = GameController::Temperature;

TEST(GameControllerRules, TemperatureTurnsJustAfterThirtyAndSixtyPercentOfTheDistance) {
  struct Case {
    float distance;
  };
  for (float d : {100.0f, 85.0f, 37.5f, 640.0f}) {
    // Both limits belong to the hotter side. With d = 100 the pizza is still hot at exactly 30,
    // and nextafter gives the very next float, which must already be warm. The other distances
    // check that rounding does not move the limits.
    float warmAt = d * 30.0f / 100.0f, coldAt = d * 60.0f / 100.0f;
    SCOPED_TRACE(d);
    EXPECT_EQ(GameController::TemperatureAt(0.0f, d), T::hot);
    EXPECT_EQ(GameController::TemperatureAt(warmAt, d), T::hot);
    EXPECT_EQ(GameController::TemperatureAt(std::nextafter(warmAt, 1e9f), d), T::warm);
    EXPECT_EQ(GameController::TemperatureAt(coldAt, d), T::warm);
    EXPECT_EQ(GameController::TemperatureAt(std::nextafter(coldAt, 1e9f), d), T::cold);
    EXPECT_EQ(GameController::TemperatureAt(d * 10.0f, d), T::cold);
  }
  EXPECT_STREQ(GameController::TemperatureName(T::hot), "HOT");
  EXPECT_STREQ(GameController::TemperatureName(T::warm), "WARM");
  EXPECT_STREQ(GameController::TemperatureName(T::cold), "COLD");
}

// The smaller slash depends on the number ordered and not on the number left: 7 of 10 has it
// although 7 is a single digit.
TEST(GameControllerRules, PizzaCountUsesTheSmallerSlashFromTenPizzas) {
  struct Case {
    int alive, ordered;
    const char* text;
  } cases[] = {
      {3, 3, "3/3"}, {0, 1, "0/1"}, {9, 9, "9/9"}, {7, 10, "7<size=30>/10"}, {15, 15, "15<size=30>/15"},
  };
  for (auto& c : cases) EXPECT_EQ(GameController::PizzasText(c.alive, c.ordered), c.text);
}

TEST(GameControllerRules, DistanceLeftIsTwiceTheUnitsLessTwentyAndNeverNegative) {
  // The text is (length - position) * 2 - 20, rounded to whole metres: 100 * 2 - 20 = 180. It
  // therefore reaches 0 ten units before the end of the road, as at position 90 below.
  EXPECT_EQ(GameController::DistanceText(100.0f, 0.0f), "180m");
  EXPECT_EQ(GameController::DistanceText(100.0f, 40.3f), "99m");   // 99.4
  EXPECT_EQ(GameController::DistanceText(100.0f, 40.2f), "100m");  // 99.6 rounds up
  EXPECT_EQ(GameController::DistanceText(100.0f, 90.0f), "0m");
  EXPECT_EQ(GameController::DistanceText(100.0f, 140.0f), "0m");
  // 5 * 2 - 20 is -10, which must show as 0.
  EXPECT_EQ(GameController::DistanceText(5.0f, 0.0f), "0m");  // while sections load
}

// Zoom starts at 5, gains up to 1 over the first five units and up to 3 more by speed 10. At
// position 40 and speed 5 that is 5 + 1 + 1.5 = 7.5. Both gains stop at their limit, so speed 25
// gives no more than speed 10.
TEST(GameControllerRules, ZoomWidensWithProgressAndSpeed) {
  game::RideCameraTuning t;  // the shipped values
  struct Case {
    float x, speed, zoom;
  } cases[] = {
      {0, 0, 5}, {2.5f, 0, 5.5f}, {5, 0, 6}, {40, 0, 6}, {40, 5, 7.5f}, {40, 10, 9}, {40, 25, 9}, {0, 10, 8},
  };
  for (auto& c : cases) EXPECT_FLOAT_EQ(GameController::TargetZoom(t, c.x, c.speed), c.zoom) << c.x << " " << c.speed;
}

TEST(GameControllerRules, ShippedCameraTuningIsTheRideCamera) {
  // Reload first, so that the values come from the content and not from what an earlier test left
  // in the shared tuning.
  game::RideCameraTuning::Reload();
  const auto& t = game::RideCameraTuning::Get();
  EXPECT_EQ(t.offset, glm::vec3(-16.0f, 19.4f, -28.6f));
  EXPECT_FLOAT_EQ(t.lookAhead, 0.3f);
  EXPECT_FLOAT_EQ(t.smoothTime, 0.3f);
  EXPECT_FLOAT_EQ(t.maxSpeed, 999.0f);
  EXPECT_FLOAT_EQ(GameController::TargetZoom(t, 5, 0), 6.0f);
  EXPECT_FLOAT_EQ(GameController::TargetZoom(t, 5, 10), 9.0f);
}

TEST(GameControllerRules, BadTuningValuesAreReportedAndKeepTheirDefaults) {
  std::vector<std::string> problems;
  auto t = game::RideCameraTuning::FromJson(
      nlohmann::json{{"offset", {1, 2}}, {"smoothTime", 0}, {"lookAhead", "far"}, {"speedZoom", 4}, {"farClip", 1e30},
                     {"hintFadeTime", -2e4}},
      &problems);
  // Five of the six entries are refused: an offset with two numbers, a smoothing time of zero, a
  // text for a number, a far clip that is too large and a negative fade time. The speed zoom of 4
  // is valid and must be taken even though its neighbours are bad.
  EXPECT_EQ(problems.size(), 5u);
  EXPECT_FLOAT_EQ(t.farClip, game::RideCameraTuning{}.farClip) << "a value past any sane camera keeps the default";
  EXPECT_FLOAT_EQ(t.hintFadeTime, game::RideCameraTuning{}.hintFadeTime);
  EXPECT_EQ(t.offset, glm::vec3(-16.0f, 19.4f, -28.6f));
  EXPECT_FLOAT_EQ(t.smoothTime, 0.3f);
  EXPECT_FLOAT_EQ(t.lookAhead, 0.3f);
  EXPECT_FLOAT_EQ(t.speedZoom, 4.0f);
}

TEST(GameControllerRules, SmoothingConvergesWithoutOvershootAndRespectsTheSpeedLimit) {
  float v = 0, x = 0;
  float maxStep = 0;
  for (int i = 0; i < 200; ++i) {
    float before = x;
    // `v` is passed by reference and carries the speed from one call to the next, so the same
    // variable has to be used for the whole movement. The 200 steps of 0.02 s cover four seconds.
    x = GameController::SmoothDamp(x, 10.0f, v, 0.3f, 999.0f, 0.02f);
    EXPECT_LE(x, 10.0f);
    maxStep = std::max(maxStep, x - before);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // A slow limit caps the speed.
  v = 0;
  // At one unit per second a step of 0.02 s may cover 0.02 units, however far away the target is.
  x = GameController::SmoothDamp(0.0f, 1000.0f, v, 0.3f, 1.0f, 0.02f);
  EXPECT_LE(x, 0.02f + 1e-4f);
  // No time passing moves nothing.
  v = 3;
  // The comparison is exact: with no time passed the value must come back unchanged even though
  // the carried speed is 3.
  EXPECT_EQ(GameController::SmoothDamp(2.0f, 9.0f, v, 0.3f, 999.0f, 0.0f), 2.0f);
}

// A ride scene in miniature: the controller on its rig with a camera, the ride faked.
class GameControllerScene : public game_test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    driver = std::make_unique<testing_support::FrameDriver>(1.0f / 50.0f);
    ride = std::make_shared<ride_test::FakeRide>();
    game::RideView::Set(ride);
    // The one section of the order is 100 units long. This becomes the order distance, so the
    // pizza turns warm after 30 and cold after 60.
    UseFlatTable({{"x1", 100.0f}});
    game::Orders::currentOrder = MakeOrder({game::Pizza::Type::margherita, game::Pizza::Type::ham,
                                            game::Pizza::Type::margherita}, {"x1"});
    // Starts the order with no pizza dropped, before a test marks one of the three itself.
    game::Orders::currentOrder->ResetDroppedPizzas();
  }
  void TearDown() override {
    controller = nullptr;
    driver.reset();
    game::RideView::Set(nullptr);
    // The camera area and the tutorial callback are static and would outlive the test. The
    // callback also refers to a local variable of the test that set it, so it must not be called
    // afterwards.
    GameController::currentCameraArea.reset();
    GameController::setTutorialInstruction = nullptr;
    DataTest::TearDown();
  }
  // Builds the controller on a rig with the camera as its child, so that moving the rig moves the
  // camera. Tests set the fake ride's starting state first where it matters, as the controller
  // reads it once frames run.
  GameController* Make() {
    auto* rig = platform::GameObject::Create("Camera Rig");
    auto* camObj = platform::GameObject::Create("Main Camera", &rig->transform());
    camObj->tag = "MainCamera";
    cam = camObj->AddComponent<platform::Camera>();
    cam->orthographic = true;
    controller = rig->AddComponent<GameController>();
    return controller;
  }
  platform::Text* AddText(const char* name) {
    return platform::GameObject::Create(name)->AddComponent<platform::Text>();
  }

  std::unique_ptr<testing_support::FrameDriver> driver;
  std::shared_ptr<ride_test::FakeRide> ride;
  GameController* controller = nullptr;
  platform::Camera* cam = nullptr;
};

TEST_F(GameControllerScene, CameraSettlesAtSixStandingPastFiveAndNineAtTenUnitsPerSecond) {
  ride->rider = {8, 1, 0};
  Make();
  driver->RunSeconds(5);
  EXPECT_NEAR(cam->orthographicSize, 6.0f, 1e-3f);
  // The rig aims at the bike model, which the fake ride puts half a unit below the rider: (8, 0.5,
  // 0) plus the offset gives (-8, 19.9, -28.6).
  glm::vec3 want = ride->bikeModelPosition() + glm::vec3(-16, 19.4f, -28.6f);
  EXPECT_NEAR(glm::distance(controller->transform().position(), want), 0.0f, 1e-3f);

  ride->velocity = {10, 0};
  driver->RunSeconds(5);
  // At position 8 the progress part is already full, giving 6, and speed 10 adds 3. The rig also
  // leads by 10 * 0.3 = 3 units, so its x settles at 8 + 3 - 16 = -5.
  EXPECT_NEAR(cam->orthographicSize, 9.0f, 1e-3f);
  // Looking ahead by 0.3 s of the frame's speed.
  EXPECT_NEAR(controller->transform().position().x, ride->bikeModelPosition().x + 3.0f - 16.0f, 1e-3f);
}

TEST_F(GameControllerScene, ACameraAreaFramesItselfAndAGoneAreaCountsAsNone) {
  ride->rider = {8, 1, 0};
  Make();
  auto* areaObj = platform::GameObject::Create("Area");
  areaObj->transform().SetPosition({30, 4, 0});
  auto* area = areaObj->AddComponent<game::CameraArea>();
  area->size = 12;
  GameController::currentCameraArea = area;
  driver->RunSeconds(6);
  EXPECT_NEAR(cam->orthographicSize, 12.0f, 1e-3f);
  // The area's position takes the place of the bike's and the usual offset still applies: (30, 4,
  // 0) plus (-16, 19.4, -28.6). The area's size replaces the zoom worked out from progress and
  // speed.
  EXPECT_NEAR(glm::distance(controller->transform().position(), glm::vec3(14, 23.4f, -28.6f)), 0.0f, 1e-3f);

  // The area is destroyed without clearing the static reference, which must then read as empty by
  // itself. The camera returns to the ride's own zoom of 6.
  platform::GameObject::Destroy(areaObj);
  driver->RunSeconds(6);
  EXPECT_FALSE(GameController::currentCameraArea);
  EXPECT_NEAR(cam->orthographicSize, 6.0f, 1e-3f);
}

TEST_F(GameControllerScene, AfterTheCrashTheCameraFollowsTheRagdollWithoutLookAhead) {
  ride->rider = {20, 1, 0};
  ride->velocity = {8, 0};
  Make();
  ride->isDead = true;
  ride->ragdoll = glm::vec3(24, -1, 0);
  driver->RunSeconds(6);
  // The ragdoll's (24, -1, 0) plus the offset gives x = 8. The frame's speed is left at 8 on
  // purpose: looking ahead would add 8 * 0.3 = 2.4 and miss this position.
  EXPECT_NEAR(glm::distance(controller->transform().position(), glm::vec3(8, 18.4f, -28.6f)), 0.0f, 1e-3f);
}

TEST_F(GameControllerScene, DisplayShowsDistancePizzasAndTemperatureAsTimeRuns) {
  Make();
  controller->ui.distanceRemaining = AddText("Distance");
  controller->ui.heat = AddText("Heat");
  controller->ui.pizzas = AddText("Pizzas");
  ride->alive = 2;
  ride->rider = {10, 0, 0};
  driver->Frame();
  // (100 - 10) * 2 - 20 = 160.
  EXPECT_EQ(controller->ui.distanceRemaining->text, "160m");
  EXPECT_EQ(controller->ui.pizzas->text, "2/3");
  EXPECT_EQ(controller->ui.heat->text, "HOT");
  EXPECT_EQ(controller->ui.heat->color, glm::vec4(1, 0.2f, 0.2f, 1));
  ASSERT_FLOAT_EQ(controller->orderDistance(), 100.0f);
  // Temperature compares seconds ridden with units of distance, so on a 100 unit order the pizza
  // is warm after 30 seconds and cold after 60. Standing still does not stop it, as the rider
  // stays at 10 throughout.
  driver->RunSeconds(31);  // past 0.3 x 100
  EXPECT_EQ(controller->ui.heat->text, "WARM");
  EXPECT_EQ(controller->ui.heat->color, glm::vec4(1, 0.6f, 0.2f, 1));
  driver->RunSeconds(30);  // past 0.6 x 100
  EXPECT_EQ(controller->ui.heat->text, "COLD");
  EXPECT_EQ(controller->ui.heat->color, glm::vec4(0.2f, 0.6f, 1, 1));
  EXPECT_EQ(GameController::temperature(), T::cold);
}

TEST_F(GameControllerScene, ShowReceiptActsOnceAndHandsOverTheRideTwoSecondsLater) {
  Make();
  ride->alive = 2;
  // The second of the three pizzas is marked as dropped, so the receipt must list the deliveries
  // as true, false, true in the order's own sequence.
  game::Orders::currentOrder->droppedPizzas[1] = true;
  game::Orders::currentOrder->pizzaScore = 0.75f;
  platform::LogCapture log;
  controller->ShowReceipt();
  controller->ShowReceipt();
  EXPECT_TRUE(controller->receiptShown());
  driver->RunSeconds(1.9f);
  // A further call just before the two seconds are up must not start the wait again. If it did,
  // the ride would not be over 0.2 s later.
  controller->ShowReceipt();
  EXPECT_FALSE(controller->gameOver);
  EXPECT_FALSE(controller->receipt);
  driver->RunSeconds(0.2f);
  EXPECT_TRUE(controller->gameOver);
  ASSERT_TRUE(controller->receipt);
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::Receipt>());
  const auto& r = *controller->receipt;
  EXPECT_EQ(r.pizzaTypes, game::Orders::currentOrder->pizzaTypes);
  EXPECT_EQ(r.pizzasDelivered, (std::vector<bool>{true, false, true}));
  EXPECT_FLOAT_EQ(r.pizzaScore, 0.75f);
  // Little more than two seconds have passed, far below the 30 at which a 100 unit order turns
  // warm.
  EXPECT_EQ(r.temperature, T::hot);
  EXPECT_EQ(log.Count("arrived at the customer"), 1);
  // One receipt, however often the customer asked.
  auto* m = Zenn::PopupManager::instance();
  // The receipt may still be queued or already be on screen, and the queue count is not enough in
  // the second case, so the one showing is added.
  EXPECT_EQ(Zenn::PopupManager::QueueCount<game::Receipt>() + (m && m->currentPopup == controller->receipt ? 1 : 0), 1);
}

TEST_F(GameControllerScene, TheTutorialsRideGoesBackToTheTutorialInsteadOfAReceipt) {
  game::Orders::currentOrder->isTutorial = true;
  // -1 stands for not called, so the check for 5 shows both that the callback ran and which
  // instruction it was given.
  int instruction = -1;
  GameController::setTutorialInstruction = [&](int id) { instruction = id; };
  Make();
  ride->alive = 3;
  controller->ShowReceipt();
  driver->RunSeconds(2.1f);
  EXPECT_EQ(instruction, 5);
  EXPECT_FALSE(controller->gameOver);
  EXPECT_FALSE(controller->receipt);
  EXPECT_FALSE(Zenn::PopupManager::QueueContainsOrShowing<game::Receipt>());
}

TEST_F(GameControllerScene, StartHintFadesOncePastFiveAndOnlyTheTutorialClearsFirstPlay) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    game::Orders::currentOrder->isTutorial = tutorial;
    // Set again on each pass, so the tutorial pass starts from true as well and the change at the
    // end is its own.
    P().firstPlay = true;
    Make();
    auto* hint = platform::GameObject::Create("Instructions");
    // The text sits on a child, so the fade has to reach the labels under the hint and not just
    // the hint object.
    auto* text = platform::GameObject::Create("Label", &hint->transform())->AddComponent<platform::Text>();
    controller->instructions = hint;
    ride->rider = {3, 0, 0};
    driver->RunSeconds(1);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FLOAT_EQ(text->alpha(), 1.0f);
    ride->rider = {6, 0, 0};
    driver->RunSeconds(0.5f);
    // Half a second into the fade the label must be partly transparent, which rules out a hint
    // that simply vanishes. Once the fade is over the whole object is switched off.
    EXPECT_GT(text->alpha(), 0.2f);
    EXPECT_LT(text->alpha(), 0.8f);
    driver->RunSeconds(1.5f);
    EXPECT_FALSE(hint->activeSelf());
    driver->RunSeconds(2);  // the brake hint comes and goes (nothing is held)
    // An ordinary ride shows the same hints but must leave the flag set, so the expected value is
    // the opposite of `tutorial`.
    EXPECT_EQ(P().firstPlay, !tutorial);
    // Destroyed objects go when a frame runs, so one follows before the next pass makes its own
    // controller. The rider is put back to the start afterwards, or the new hint would begin to
    // fade at once.
    platform::GameObject::Destroy(controller->gameObject());
    platform::GameObject::Destroy(hint);
    driver->Frame();
    ride->rider = {0, 0, 0};
  }
}

}  // namespace
