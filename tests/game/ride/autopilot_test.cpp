// The autopilot's finger: pedal, let go when too fast or before a steep drop, press again
// once slow. (Whole rides with it are in the end-to-end and benchmark runs.)
#include "game/ride/controller/autopilot.h"

#include <gtest/gtest.h>

namespace {

using game::Autopilot;

TEST(AutopilotRules, PedalsBrakesForSpeedAndDropsAndPressesAgainWhenSlow) {
  Autopilot a;
  const Autopilot::Ahead flat{}, drop{0.6f, 2.0f}, shallow{0.2f, 2.0f}, step{0.9f, 0.3f};
  struct Step {
    float speed;
    Autopilot::Ahead ahead;
    bool hold;
  } steps[] = {
      {0.0f, flat, true},      // standing: pedal
      {5.0f, flat, true},      // cruising
      {5.0f, shallow, true},   // a gentle slope down is fine
      {5.0f, step, true},      // a kerb-sized step is fine
      {5.0f, drop, false},     // a steep drop ahead: let go
      {4.0f, drop, false},     // still braking into it
      {2.0f, drop, true},      // slow enough: pedal again
      {3.0f, drop, true},      // below the drop speed: keep going
      {7.0f, flat, false},     // too fast on the flat
      {5.5f, flat, false},     // the skid goes on...
      {4.5f, flat, true},      // ... until comfortably below cruising speed
  };
  for (auto& s : steps) EXPECT_EQ(a.Decide({}, {s.speed, 0.0f}, s.ahead), s.hold) << s.speed << " " << s.ahead.steepestSlope;
}

}  // namespace

#include "game/ride/controller/game_controller.h"
#include "game/ride/fake_ride.h"
#include "platform/core/core.h"
#include "support/frame_driver.h"

namespace {

// A fake ride with the controller and the autopilot installed, pedalling once it sets off.
class AutopilotRide : public testing::Test {
 protected:
  void SetUp() override {
    ride_->rider = {10, 0, 0};
    game::RideView::Set(ride_);
    controller_ = platform::GameObject::Create("Camera Rig")->AddComponent<game::GameController>();
    Autopilot::Install();
    // (A ride of the same order again may set off a moment later.)
    for (int i = 0; i < 600 && !platform::Input::GetMouseButton(0); ++i) driver_.Frame();
    ASSERT_TRUE(platform::Input::GetMouseButton(0));
  }
  void TearDown() override {
    Autopilot::Uninstall();
    game::RideView::Set(nullptr);
  }
  testing_support::FrameDriver driver_;
  std::shared_ptr<ride_test::FakeRide> ride_ = std::make_shared<ride_test::FakeRide>();
  game::GameController* controller_ = nullptr;
};

// At the customer the ride is over: the autopilot lets go of the pedal, so the receipt that
// follows gets a free pointer for its continue tap.
TEST_F(AutopilotRide, LetsGoOfThePedalOnArrival) {
  controller_->ShowReceipt();
  driver_.Frames(2);
  EXPECT_FALSE(platform::Input::GetMouseButton(0));
}

// The pointer is shared with whoever else presses it (a scripted tap, a player's click): a
// release that was not the autopilot's does not leave it pedalling with no finger down.
TEST_F(AutopilotRide, PressesAgainWhenSomeoneElseLetsGoOfThePointer) {
  for (int tap = 0; tap < 2; ++tap) {
    platform::Input::FeedPointerDown({30, 40});
    driver_.Frame();
    platform::Input::FeedPointerUp({30, 40});
    driver_.Frame();
    EXPECT_FALSE(platform::Input::GetMouseButton(0)) << "the tap let go of the press";
    driver_.Frames(3);
    EXPECT_TRUE(platform::Input::GetMouseButton(0)) << "pedalling again after tap " << tap;
  }
}

}  // namespace
