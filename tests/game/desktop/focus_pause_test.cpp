// The window losing the focus: a ride in progress pauses under its settings popup with its
// sounds stopped where they were (and they carry on once the popup is closed); anywhere
// else, and while the road is still loading, the game only goes quiet until it is back.
#include <gtest/gtest.h>

#include <vector>

#include "game/desktop/focus_pause.h"
#include "game/menus/settings_menu.h"
#include "game/ride/vehicle/bike.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "support/ride_harness.h"
#include "zenn/popup_manager.h"

namespace {

using platform::Application;
using platform::AudioDevice;

// Every sounding source of the scene.
std::vector<platform::AudioSource*> Playing() {
  std::vector<platform::AudioSource*> out;
  for (const auto& o : platform::World::objects())
    for (auto* s : o->GetComponents<platform::AudioSource>())
      if (s->isPlaying()) out.push_back(s);
  return out;
}

class FocusPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::FocusPause::Install();
    AudioDevice::SetMasterVolume(0.8f);
  }
  void TearDown() override {
    Application::SetFocused(true);
    AudioDevice::SetMasterVolume(1.0f);
    platform::Time::SetTimeScale(1.0f);
  }
};

TEST_F(FocusPauseTest, ARidePausesUnderItsSettingsAndGoesOnWhenTheyClose) {
  ride_support::RideHarness ride("c3,ce", 3, true);
  ASSERT_TRUE(ride.RunUntil([] { return ride_support::RideHarness::riderX() > 6.0f; }, 30.0f));
  platform::Ref<platform::AudioSource> rolling(game::Bike::instance ? game::Bike::instance->rollingSound() : nullptr);
  ASSERT_TRUE(rolling && rolling->isPlaying()) << "the bike's wheels are heard";
  float x = ride_support::RideHarness::riderX();

  Application::SetFocused(false);
  EXPECT_EQ(AudioDevice::masterVolume(), 0.0f);
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::SettingsMenu>());
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_TRUE(rolling->isPaused());
  EXPECT_TRUE(Playing().empty()) << "every sound of the ride stopped";
  ride.RunUntil([] { return false; }, 2.0f);
  EXPECT_NEAR(ride_support::RideHarness::riderX(), x, 1e-4f) << "nothing moves meanwhile";

  // Back: the sound is on again, the ride still waits for the player.
  Application::SetFocused(true);
  EXPECT_FLOAT_EQ(AudioDevice::masterVolume(), 0.8f);
  ride.RunUntil([] { return false; }, 1.0f);
  EXPECT_TRUE(Zenn::PopupManager::PopupShowing());
  EXPECT_TRUE(rolling->isPaused());
  // Losing it again under the popup does not queue a second one.
  Application::SetFocused(false);
  Application::SetFocused(true);
  EXPECT_EQ(Zenn::PopupManager::QueueCount<game::SettingsMenu>(), 0);

  Zenn::PopupManager::Close();
  ASSERT_TRUE(ride.RunUntil([] { return !Zenn::PopupManager::PopupShowing(); }, 5.0f));
  ride.RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(rolling->isPaused());
  EXPECT_GT(ride_support::RideHarness::riderX(), x) << "riding again";
}

TEST_F(FocusPauseTest, ElsewhereAndWhileTheRoadLoadsTheGameOnlyGoesQuiet) {
  struct Case {
    const char* name;
    bool loadingRide;
  };
  for (const Case& c : {Case{"another scene", false}, Case{"a ride whose road is loading", true}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<testing_support::FrameDriver> driver;
    std::unique_ptr<ride_support::RideHarness> ride;
    if (c.loadingRide) {
      game::LevelBuilder::SetLoadRequest([](const std::string&, std::function<void(game::SectionTemplateLoad)>) {});
      ride = std::make_unique<ride_support::RideHarness>("c3,ce", 3, false);
      ride->RunUntil([] { return false; }, 0.5f);
    } else {
      driver = std::make_unique<testing_support::FrameDriver>();
      driver->Frames(2);
    }
    float timeScale = platform::Time::timeScale();

    Application::SetFocused(false);
    EXPECT_EQ(AudioDevice::masterVolume(), 0.0f);
    EXPECT_FALSE(Zenn::PopupManager::PopupShowing());
    EXPECT_EQ(platform::Time::timeScale(), timeScale);
    Application::SetFocused(true);
    EXPECT_FLOAT_EQ(AudioDevice::masterVolume(), 0.8f);
    game::LevelBuilder::SetLoadRequest({});
  }
}

}  // namespace
