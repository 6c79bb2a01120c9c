// The focus ring as players of the keys see it, through the GL renderer (offscreen): the
// settings popup with the ring on its third button after two presses of Down, and the delete
// question with the ring on its safe answer. The checks read the PNGs back: the ring's warm
// yellow runs round the focused button and nowhere near the others.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/data_test_env.h"
#include "game/data/save_data.h"
#include "game/menus/settings_menu.h"
#include "focus_ring_pixels.h"
#include "game/sandbox/sandbox_presentation_scene.h"
#include "platform/assets/player_prefs.h"
#include "platform/input/keyboard.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/ui.h"
#include "zenn/controls.h"
#include "zenn/focus_navigator.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

using namespace platform;
using focus_ring_test::Pixels;
using focus_ring_test::RingAround;
using render_test::Picture;
using Zenn::FocusNavigator;
using Zenn::PopupManager;

namespace {

// Fixture that puts the popup system and the focus ring on top of a rendered street. Shared state
// (saves, controls, transition, navigator) is set up for each test and put back afterwards, so
// tests reach the popup through Open, press keys through Hit and then read a picture back.
class FocusRingShot : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    // The base set-up may skip the test; TearDown makes the same check, so neither touches the
    // global state then.
    if (IsSkipped()) return;
    saveDir_ = game_test::FreshTempDir("focus-shot");
    // The directory is switched before the reload, so the profile is read from the fresh folder.
    PlayerPrefs::SetDirectory(saveDir_);
    game::SaveData::Reload();
    Zenn::Transition::Reset();
    Zenn::Controls::Reset();
    EventSystem::Reset();
    UiSystem::Install();
    // Remembered before installing, so that TearDown uninstalls the navigator only if it was not
    // there already.
    wasInstalled_ = FocusNavigator::installed();
    FocusNavigator::Install();
    renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
    SceneManager::Register("Street", [] { game::BuildPresentationBackdrop(false); });
    SceneManager::LoadSceneNow("Street");
    PopupManager::Initialise();
  }
  void TearDown() override {
    if (!IsSkipped()) {
      if (!wasInstalled_) FocusNavigator::Uninstall();
      Zenn::Controls::Reset();
      UiSystem::Uninstall();
      Zenn::Transition::Reset();
      game::SaveData::Reload();
      PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
      std::error_code ec;
      // With the error code passed in, a failed delete does not throw out of the teardown.
      std::filesystem::remove_all(saveDir_, ec);
    }
    GlScene::TearDown();
  }
  void Open(std::shared_ptr<PopupManager::Popup> popup) {
    PopupManager::AddToQueue(std::move(popup));
    // Waits at most 120 frames for a window that is not closing, then 0.8 seconds more for it to
    // settle.
    for (int i = 0; i < 120 && !(PopupManager::instance()->window && !PopupManager::IsClosing()); ++i) driver_->Frame();
    driver_->RunSeconds(0.8f);
  }
  // Press and release each get a frame of their own, so repeated calls count as separate presses.
  void Hit(Key k) {
    Keyboard::FeedKeyDown(k);
    driver_->Frame();
    Keyboard::FeedKeyUp(k);
    driver_->Frame();
  }
  std::filesystem::path saveDir_;
  bool wasInstalled_ = false;
};

TEST_F(FocusRingShot, TheRingRunsRoundTheFocusedButtonOnly) {
  Open(std::make_shared<game::SettingsMenu>());
  Hit(Key::Down);  // shows the ring on the first button
  Hit(Key::Down);
  Hit(Key::Down);
  driver_->RunSeconds(0.3f);
  auto buttons = PopupManager::instance()->currentPopup->Buttons();
  ASSERT_GE(buttons.size(), 4u);
  ASSERT_TRUE(FocusNavigator::ringVisible());
  // The first press only shows the ring on button 0; the two after it move it to index 2.
  ASSERT_EQ(FocusNavigator::focused(), buttons[2]);
  Shoot("focus_ring_settings");
  Picture shot = render_test::LoadShot("focus_ring_settings");
  ASSERT_EQ(shot.width, 540);
  const int around = RingAround(shot, Pixels(buttons[2]->gameObject()));
  EXPECT_GT(around, 300) << "the ring round the delete button";
  // The limit scales with the focused count: 400 ring pixels there allow at most 39 here.
  EXPECT_LT(RingAround(shot, Pixels(buttons[0]->gameObject())), around / 10) << "none round the sound button";
}

TEST_F(FocusRingShot, TheDeleteQuestionStartsOnItsSafeAnswer) {
  auto ask = std::make_shared<Zenn::Popups::TwoButtonNoTitle>();
  ask->message = game::SettingsMenu::kDeleteQuestion;
  ask->destructive = true;
  Open(ask);
  // A single key press, so the ring appears where the focus starts, with no move made.
  Hit(Key::Tab);
  driver_->RunSeconds(0.3f);
  auto buttons = PopupManager::instance()->currentPopup->Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(FocusNavigator::focused(), buttons[0]);
  Shoot("focus_ring_delete_question");
  Picture shot = render_test::LoadShot("focus_ring_delete_question");
  EXPECT_GT(RingAround(shot, Pixels(buttons[0]->gameObject())), 300);
  EXPECT_LT(RingAround(shot, Pixels(buttons[1]->gameObject())), 30);
}

}  // namespace
