// The ride's display in a real ride, tapped as a player would: the settings button pauses
// the ride under the in-game settings popup (the display slides away, the temperature holds,
// time stands still) and closing it resumes; the restart button rides the same order again.
#include <gtest/gtest.h>

#include "game/ride/controller/game_controller.h"
#include "game/ride/controller/game_scene.h"
#include "game/ride/vehicle/bike.h"
#include "game/menus/settings_menu.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ride_harness.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace {

using ride_support::RideHarness;

glm::vec2 CentreOf(platform::GameObject* go) {
  auto c = platform::GetRectTransform(go)->GetWorldCorners();
  return glm::vec2((c[0] + c[2]) * 0.5f);
}

platform::GameObject* Find(const std::string& path) {
  platform::GameObject* hud = platform::GameObject::Find("GameHud");
  if (!hud) return nullptr;
  platform::Transform* t = hud->transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

void Tap(RideHarness& ride, glm::vec2 at) {
  platform::Input::FeedPointerDown(at);
  ride.Frame();
  platform::Input::FeedPointerUp(at);
  ride.Frame();
}

class RideHud : public ::testing::Test {
 protected:
  void SetUp() override { Zenn::Transition::Reset(); }
  void TearDown() override { Zenn::Transition::Reset(); }
};

TEST_F(RideHud, SettingsPauseTheRideUnderThePopupAndClosingItResumes) {
  RideHarness ride("c3,ce", 3, /*autopilot=*/false);
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 5.0f));
  ride.RunUntil([] { return false; }, 0.5f);
  auto* controller = game::GameController::instance.get();
  ASSERT_TRUE(controller);
  auto* bar = controller->ui.bar.get();
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->anchoredPosition().y, game::GameController::UI::kBarShownY, 1.0f);

  platform::GameObject* settings = Find("SideBar/SettingsButton");
  ASSERT_TRUE(settings);
  Tap(ride, CentreOf(settings));
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::SettingsMenu>());
  std::string heat = controller->ui.heat->text;
  float gameTime = platform::Time::time();
  ride.RunUntil([] { return false; }, 1.0f);
  // Paused: the display slides away in real time, game time stands still.
  EXPECT_NEAR(bar->anchoredPosition().y, game::GameController::UI::kBarHiddenY, 1.0f);
  EXPECT_NEAR(platform::Time::time(), gameTime, 1e-4f);
  EXPECT_EQ(controller->ui.heat->text, heat);

  // The in-game version closes with a tap beside the window.
  Tap(ride, {20.0f, 20.0f});
  ASSERT_TRUE(ride.RunUntil([] { return platform::Time::timeScale() == 1.0f; }, 3.0f));
  EXPECT_FALSE(Zenn::PopupManager::PopupShowing());
  ride.RunUntil([] { return false; }, 1.0f);
  EXPECT_NEAR(bar->anchoredPosition().y, game::GameController::UI::kBarShownY, 1.0f);
  EXPECT_GT(platform::Time::time(), gameTime + 0.5f);
}

TEST_F(RideHud, RestartRidesTheSameOrderAgain) {
  RideHarness ride("c3,ce", 3, /*autopilot=*/false);
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 5.0f));
  auto order = game::Orders::currentOrder;
  int rides = game::RidesStarted();
  platform::GameObject* restart = Find("SideBar/RestartButton");
  ASSERT_TRUE(restart);
  Tap(ride, CentreOf(restart));
  ASSERT_TRUE(ride.RunUntil([&] { return game::RidesStarted() == rides + 1; }, 5.0f));
  EXPECT_EQ(game::Orders::currentOrder, order);
  // The road is loaded already: the new ride is under way at once.
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 0.5f));
  EXPECT_LT(RideHarness::riderX(), 1.0f);
}

TEST_F(RideHud, RestartDuringACrashsPendingReloadRidesOnce) {
  // The crash reloads the ride a second later; a restart pressed in between is the one
  // reload, and the crash's own does not follow it.
  RideHarness ride("c3,ce", 3, /*autopilot=*/false);
  ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 5.0f));
  int rides = game::RidesStarted();
  ASSERT_TRUE(game::Bike::instance);
  game::Bike::instance->CrushPlayer();
  platform::GameObject* restart = Find("SideBar/RestartButton");
  ASSERT_TRUE(restart);
  Tap(ride, CentreOf(restart));
  ride.RunUntil([] { return false; }, 5.0f);
  EXPECT_EQ(game::RidesStarted(), rides + 1);
  EXPECT_TRUE(RideHarness::riding());
  // The crash's slow motion went with the old ride.
  EXPECT_FLOAT_EQ(platform::Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
