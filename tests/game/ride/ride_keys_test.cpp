// The ride played from the keyboard: Escape opens the in-game settings (the ride pauses) and
// Escape again backs out of them (the ride resumes; the same press never reopens them); R
// restarts the ride, but not while a popup has the keys; held Space pedals the real ride.
#include <gtest/gtest.h>

#include "game/menus/settings_menu.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/controller/game_scene.h"
#include "platform/input/keyboard.h"
#include "support/ride_harness.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace {

using platform::Key;
using platform::Keyboard;
using ride_support::RideHarness;

void Hit(RideHarness& ride, Key k) {
  Keyboard::FeedKeyDown(k);
  ride.Frame();
  Keyboard::FeedKeyUp(k);
  ride.Frame();
}

class RideKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { Zenn::Transition::Reset(); }
  void TearDown() override { Zenn::Transition::Reset(); }
  static bool SettingsOpen() { return Zenn::PopupManager::QueueContainsOrShowing<game::SettingsMenu>(); }
};

TEST_F(RideKeysTest, EscapeOpensTheSettingsAndEscapeAgainResumes) {
  RideHarness ride("c3,ce", 3, /*autopilot=*/false);
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 5.0f));
  Hit(ride, Key::Escape);
  EXPECT_TRUE(SettingsOpen());
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  ride.RunUntil([] { return false; }, 1.0f);  // the window slides in

  // R belongs to the popup now: no restart under it.
  const int rides = game::RidesStarted();
  Hit(ride, Key::R);
  ride.RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(game::RidesStarted(), rides);

  Hit(ride, Key::Escape);
  ASSERT_TRUE(ride.RunUntil([] { return !Zenn::PopupManager::PopupShowing(); }, 3.0f));
  ride.RunUntil([] { return false; }, 0.2f);
  EXPECT_FALSE(Zenn::PopupManager::PopupShowing()) << "the press that closed them did not open them again";
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(RideKeysTest, RRestartsAndHeldSpacePedals) {
  RideHarness ride("c3,ce", 3, /*autopilot=*/false);
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 5.0f));
  const float start = RideHarness::riderX();
  Keyboard::FeedKeyDown(Key::Space);
  ride.RunUntil([] { return false; }, 2.0f);
  EXPECT_GT(RideHarness::riderX(), start + 3.0f) << "Space held for two seconds rides on";
  Keyboard::FeedKeyUp(Key::Space);
  ride.Frame();

  const int rides = game::RidesStarted();
  auto order = game::Orders::currentOrder;
  Hit(ride, Key::R);
  ASSERT_TRUE(ride.RunUntil([&] { return game::RidesStarted() == rides + 1; }, 5.0f));
  EXPECT_EQ(game::Orders::currentOrder, order);
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 0.5f));
  EXPECT_LT(RideHarness::riderX(), 1.0f);
}

}  // namespace
