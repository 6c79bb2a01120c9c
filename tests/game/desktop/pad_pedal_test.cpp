// A controller's A pedals the real ride when the press comes the whole way a player's does:
// a pad that SDL runs (a virtual one), its button through SDL's joystick and controller
// events, the window's event pump, the game's controls and the bike. Its Start opens the
// settings with the button's buzz, which rumbles the pad only while vibration is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/data/save_data.h"
#include "platform/render/window.h"
#include "platform/services/haptics.h"
#include "zenn/popup_manager.h"
#include "support/ride_harness.h"
#include "support/virtual_controller.h"
#include "support/offscreen_window.h"

namespace {

using ride_support::RideHarness;

TEST(PadPedal, AControllersAThroughSdlsEventQueuePedalsTheRide) {
  std::string error;
  std::unique_ptr<platform::Window> window = test_support::OpenOffscreenWindow(platform::WindowOptions{}, &error);
  if (!window) GTEST_SKIP() << "no window: " << error;

  RideHarness ride("c3,ce", 3, /*autopilot=*/false);
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 5.0f));
  testing_support::VirtualController pad;
  if (!pad.ok()) GTEST_SKIP() << "no virtual controller: " << pad.error();
  ride.Frame();  // SDL announces it; the game opens it

  const float start = RideHarness::riderX();
  ride.RunUntil([] { return false; }, 1.0f);
  EXPECT_LT(RideHarness::riderX(), start + 0.5f) << "plugged in and untouched: the bike waits";

  pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
  ride.RunUntil([] { return false; }, 2.0f);
  EXPECT_GT(RideHarness::riderX(), start + 3.0f) << "A held for two seconds rides on";
  pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
  ride.Frame();
}

TEST(PadPedal, StartOpensTheSettingsAndThePadRumblesOnlyWithVibrationOn) {
  std::string error;
  std::unique_ptr<platform::Window> window = test_support::OpenOffscreenWindow(platform::WindowOptions{}, &error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  platform::Haptics::Open();  // as the windowed game does
  {
    RideHarness ride("c3,ce", 3, /*autopilot=*/false);
    ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 5.0f));
    testing_support::VirtualController pad;
    if (!pad.ok()) {
      platform::Haptics::Close();
      GTEST_SKIP() << "no virtual controller: " << pad.error();
    }
    ride.Frame();
    auto press = [&](SDL_GameControllerButton b) {
      pad.SetButton(b, true);
      ride.Frame();
      pad.SetButton(b, false);
      ride.Frame();
    };
    for (bool vibration : {false, true}) {
      SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
      game::SaveData::profile().hapticsEnabled = vibration;
      const int before = pad.rumbles;
      press(SDL_CONTROLLER_BUTTON_START);
      EXPECT_TRUE(Zenn::PopupManager::PopupShowing()) << "Start opens the settings";
      EXPECT_EQ(pad.rumbles, before + (vibration ? 1 : 0));
      ride.RunUntil([] { return false; }, 1.0f);
      press(SDL_CONTROLLER_BUTTON_B);  // backs out
      ASSERT_TRUE(ride.RunUntil([] { return !Zenn::PopupManager::PopupShowing(); }, 3.0f));
      ride.RunUntil([] { return false; }, 0.3f);
    }
  }
  platform::Haptics::Close();
}

}  // namespace
