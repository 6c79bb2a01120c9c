// The main menu: where play leads, the rating and the sign, the music and the phone.
#include <gtest/gtest.h>

#include "game/menus/hand_holding_phone.h"
#include "game/menus/menu.h"
#include "game/menus/settings_menu.h"
#include "game/menus/sign_text.h"
#include "platform/audio/audio_source.h"
#include "platform/services/haptics.h"
#include "game/story/story_fixture.h"

using game::HandHoldingPhone;
using game::MenuController;
using story_test::StoryTest;

namespace {

// Drives the main menu through taps and scene changes and checks where they lead and what the menu
// shows for a given save. Tests change the player's data through P(), enter the scene, and then
// look at the live menu through its static instance. Since the menu is dressed on entry, data that
// should affect it has to be set before Enter. Buttons are tapped by index, so reordering a
// popup's buttons changes what these tests press. After a tap that opens a popup or changes the
// scene, the test must wait for it to finish before the next tap.
class MenuTest : public StoryTest {
 protected:
  MenuController* menu() { return MenuController::instance.get(); }
  // Into the menu and until its popup is up.
  void EnterMenu() {
    Enter("Menu");
    OpenFully();
  }
  int VisibleStarCount() {
    // Hidden stars stay in the row as inactive children, so the active ones are counted, not the
    // children.
    int n = 0;
    for (auto* star : menu()->starContainer->transform().children()) n += star->gameObject()->activeSelf();
    return n;
  }
  std::string SignText() {
    // The search includes inactive objects, because the text is checked even while the sign is
    // hidden.
    auto* s = menu()->nowHiring->GetComponentInChildren<game::SignText>(true);
    return s ? s->text() : "";
  }
};

}  // namespace

TEST_F(MenuTest, ANewPlayersBothPlayButtonsLeadToTheTutorial) {
  for (bool fromSettings : {false, true}) {
    SCOPED_TRACE(fromSettings);
    EnterMenu();
    ASSERT_TRUE(dynamic_cast<game::Menu*>(current()));
    if (fromSettings) {
      TapButton(0);
      OpenFully();
      ASSERT_TRUE(dynamic_cast<game::SettingsMenu*>(current()));
      // Play is button 3 in the settings but button 1 in the menu itself.
      TapButton(3);
    } else {
      TapButton(1);
    }
    EXPECT_TRUE(Zenn::Transition::transitioning);
    UntilTransitionDone();
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "Tutorial");
  }
}

TEST_F(MenuTest, StarsAndSignFollowTheRangeBought) {
  struct Case {
    int nextOrderId, range, stars;
    float rowX;
    bool sign;
    const char* text;
  };
  // Each missing star moves the row by 2.7, half a step that keeps it centred: 3 of 5 stars give
  // 5.4, 4 give 2.7, 5 give 0. The sign shows for a first order or at range 3, and its text
  // changes only at range 3.
  const Case cases[] = {
      {1, 0, 3, 5.4f, true, MenuController::kHiringText},  // a new player is shown the job
      {5, 0, 3, 5.4f, false, MenuController::kHiringText},
      {5, 1, 4, 2.7f, false, MenuController::kHiringText},
      {5, 2, 5, 0.0f, false, MenuController::kHiringText},
      {5, 3, 5, 0.0f, true, MenuController::kTvText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.nextOrderId << ", range " << c.range);
    P().nextOrderId = c.nextOrderId;
    P().distanceItemsPurchased = c.range;
    Enter("Menu");
    EXPECT_EQ(VisibleStarCount(), c.stars);
    EXPECT_FLOAT_EQ(menu()->starContainer->transform().localPosition().x, c.rowX);
    EXPECT_EQ(menu()->nowHiring->activeSelf(), c.sign);
    EXPECT_EQ(SignText(), c.text);
  }
}

TEST_F(MenuTest, TheSettingsSoundSwitchStopsAndStartsTheMusicAtOnce) {
  EnterMenu();
  driver->Frames(5);  // the tune arrives from its worker
  platform::AudioSource* music = menu()->music.get();
  ASSERT_TRUE(music && music->clip);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(MenuController::playingMenuMusic);
  TapButton(0);
  OpenFully();
  TapButton(0);  // sound off
  EXPECT_FALSE(P().soundEnabled);
  // The music itself must stop with the tap, while the playingMenuMusic flag is checked one frame
  // later.
  EXPECT_FALSE(music->isPlaying());
  driver->Frame();
  EXPECT_FALSE(MenuController::playingMenuMusic);
  TapButton(0);  // and on
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(MenuTest, TheMusicPlaysOnQuieterIntoTheTutorialAndFadesAfterIt) {
  EnterMenu();
  driver->Frames(5);
  // Held as a Ref because the source outlives the menu scene and is later destroyed; the Ref
  // turning false is how the end of the fade is seen.
  platform::Ref<platform::AudioSource> music = menu()->music;
  ASSERT_TRUE(music);
  EXPECT_FLOAT_EQ(music->volume, MenuController::kMusicVolume);
  TapButton(1);
  UntilTransitionDone();
  // Gives the volume time to slide down to the tutorial's level.
  driver->RunSeconds(0.6f);
  ASSERT_TRUE(music) << "it survives the change of scene";
  EXPECT_NEAR(music->volume, MenuController::kTutorialMusicVolume, 1e-4);
  EXPECT_TRUE(MenuController::playingMenuMusic);
  // Leaving the tutorial for any scene but the menu is shown here with the game: the music fades
  // out and its object goes.
  Zenn::Transition::ToScene("Game");
  UntilTransitionDone();
  driver->RunSeconds(0.7f);
  EXPECT_FALSE(music);
  EXPECT_FALSE(MenuController::playingMenuMusic);
}

TEST_F(MenuTest, ThePhoneSwaysAndGoesDownOnlyOnce) {
  EnterMenu();
  HandHoldingPhone* hand = HandHoldingPhone::instance.get();
  ASSERT_TRUE(hand);
  EXPECT_FLOAT_EQ(hand->transform().position().y, HandHoldingPhone::kShownY);
  glm::vec3 before = hand->transform().localEulerAngles();
  driver->RunSeconds(1.0f);
  EXPECT_NE(hand->transform().localEulerAngles(), before) << "it sways";
  hand->AnimateOut();
  driver->RunSeconds(0.5f);
  EXPECT_NEAR(hand->transform().position().y, HandHoldingPhone::kHiddenY, 1e-4);
  // Put back by hand, a second call does nothing.
  glm::vec3 p = hand->transform().position();
  p.y = HandHoldingPhone::kShownY;
  hand->transform().SetPosition(p);
  // The hand is at its shown height again, so a repeated animation would visibly take it back down
  // to kHiddenY.
  hand->AnimateOut();
  driver->RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(hand->transform().position().y, HandHoldingPhone::kShownY);
}

TEST_F(MenuTest, ANewPlayersVibrationIsSwitchedOnOnlyWhereTheDeviceCanVibrate) {
  // Headless tests have no vibrating device: the switch is left as it was.
  P().hapticsEnabled = false;
  Enter("Menu");
  // Starting from false, the value ends up true only where vibration is supported, so the check
  // holds on both kinds of device.
  EXPECT_EQ(P().hapticsEnabled, platform::Haptics::IsSupported());
}

TEST_F(MenuTest, DeletingTheSaveStartsTheGameOverWithTheTutorial) {
  P().nextOrderId = 12;
  P().money = 40.0f;
  // Writes the progress to disk, so the deletion has a stored save to remove and not just values
  // in memory.
  game::SaveData::Save();
  EnterMenu();
  TapButton(0);  // settings
  OpenFully();
  TapButton(2);  // delete
  OpenFully();
  TapButton(1);  // yes
  OpenFully();
  // Deleting takes two confirmations, each in its own popup, and OpenFully between them keeps this
  // tap from landing on the first.
  TapButton(1);  // really yes
  UntilTransitionDone();
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "Splash");
  // Order 1 and no money are a new player's values, which is why the sign and the tutorial come
  // back below.
  EXPECT_EQ(P().nextOrderId, 1);
  EXPECT_FLOAT_EQ(P().money, 0.0f);
  // The splash leads to the menu, whose play now starts the interview.
  for (int i = 0; i < 400 && platform::SceneManager::activeSceneName() != "Menu"; ++i) driver->Frame();
  UntilTransitionDone();
  OpenFully();
  ASSERT_TRUE(dynamic_cast<game::Menu*>(current()));
  EXPECT_TRUE(menu()->nowHiring->activeSelf());
  TapButton(1);
  UntilTransitionDone();
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "Tutorial");
}
