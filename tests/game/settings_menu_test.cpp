// The settings popup pressed the way a player does: the switches, the two-step delete and
// the ride's reduced version.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "game/data/save_data.h"
#include "game/menus/settings_menu.h"
#include "platform/assets/player_prefs.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "support/frame_driver.h"
#include "support/scoped_ui_routing.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

using namespace platform;
using game::SaveData;
using game::SettingsMenu;
using Zenn::PopupManager;
using Zenn::Popups;

namespace {

class SettingsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("settings_menu_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    PlayerPrefs::SetDirectory(dir_);
    SaveData::Reload();
    AudioDevice::Close();
    AudioDevice::Open(AudioDevice::Backend::Null);
    Screen::SetSize(540, 960);
    driver = std::make_unique<testing_support::FrameDriver>();
    SceneManager::Register("Splash", [] {});
    Zenn::Transition::Reset();
    Zenn::Transition::saveProfile = [] { SaveData::Save(); };
    Zenn::SFX::soundEnabled = [] { return SaveData::profile().soundEnabled; };
    routing_.emplace();
  }
  void TearDown() override {
    routing_.reset();
    Zenn::Transition::Reset();
    Zenn::Transition::saveProfile = nullptr;
    Zenn::SFX::soundEnabled = nullptr;
    driver.reset();
    AudioDevice::Close();
    SaveData::Reload();
    std::filesystem::remove_all(dir_);
  }

  void Open(bool inGame) {
    auto s = std::make_shared<SettingsMenu>();
    s->inGameVersion = inGame;
    PopupManager::AddToQueue(s);
    Settle();
  }
  // Until the popup now queued or open has finished its entry.
  void Settle() {
    for (int i = 0; i < 90 && !(PopupManager::instance()->window && !PopupManager::IsClosing()); ++i) driver->Frame();
    driver->RunSeconds(0.6f);
  }
  PopupManager::Popup* Current() { return PopupManager::instance()->currentPopup.get(); }
  std::string Message() {
    auto t = Current()->Texts();
    return t.empty() ? "" : t[0]->text;
  }
  static glm::vec2 CentreOf(GameObject* go) {
    auto c = GetRectTransform(go)->GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  void Tap(glm::vec2 p) {
    Input::FeedPointerDown(p);
    driver->Frame();
    Input::FeedPointerUp(p);
    driver->Frame();
  }
  void TapButton(size_t i) {
    auto b = Current()->Buttons();
    ASSERT_LT(i, b.size());
    Tap(CentreOf(b[i]->gameObject()));
  }
  Button* ButtonAt(size_t i) { return Current()->Buttons()[i]; }
  std::string StateText(size_t i) { return ButtonAt(i)->gameObject()->GetComponentInChildren<Text>(true)->text; }
  glm::vec4 ColourOf(size_t i) { return ButtonAt(i)->gameObject()->GetComponent<Image>()->color; }

  std::filesystem::path dir_;
  std::unique_ptr<testing_support::FrameDriver> driver;
  std::optional<testing_support::ScopedUiRouting> routing_;
};

}  // namespace

TEST_F(SettingsMenuTest, SwitchesShowTheProfileFlipItAndStopOrStartTheMusic) {
  SaveData::profile().soundEnabled = true;
  SaveData::profile().hapticsEnabled = false;
  GameObject* musicGo = GameObject::Create("Music");
  auto* music = musicGo->AddComponent<AudioSource>();
  music->clip = AudioClip::Create("Music", 1, 1000, std::vector<float>(5000, 0.1f));
  music->loop = true;
  music->Play();

  Open(false);
  SettingsMenu settings;
  EXPECT_EQ(StateText(0), "On");
  EXPECT_EQ(ColourOf(0), settings.green);
  EXPECT_EQ(StateText(1), "Off");
  EXPECT_EQ(ColourOf(1), settings.red);
  EXPECT_EQ(Current()->animationType, PopupManager::AnimationType::slideVertical);
  EXPECT_FALSE(Current()->closeOnBackgroundClick);

  TapButton(0);
  EXPECT_FALSE(SaveData::profile().soundEnabled);
  EXPECT_EQ(StateText(0), "Off");
  EXPECT_EQ(ColourOf(0), settings.red);
  EXPECT_FALSE(music->isPlaying());
  TapButton(0);
  EXPECT_TRUE(SaveData::profile().soundEnabled);
  EXPECT_TRUE(music->isPlaying());

  TapButton(1);
  EXPECT_TRUE(SaveData::profile().hapticsEnabled);
  EXPECT_EQ(StateText(1), "On");
  EXPECT_EQ(ColourOf(1), settings.green);
  // Changed in memory only; the next change of scene saves it.
  EXPECT_FALSE(PlayerPrefs::HasKey(SaveData::kKey));
  EXPECT_TRUE(ButtonAt(3)->gameObject()->activeInHierarchy());
}

TEST_F(SettingsMenuTest, DeletingNeedsTwoYesesAndEitherNoReturnsToTheSettings) {
  SaveData::profile().money = 250;
  SaveData::profile().nextOrderId = 7;
  Open(false);

  // Delete, then "No": back to the settings, nothing changed. In both confirmations the
  // destructive "Yes" wears the warning red and "No" the calm green.
  auto expectWarningYes = [&] {
    glm::vec4 no = ColourOf(0), yes = ColourOf(1);
    EXPECT_GT(yes.r, yes.g + 0.3f) << "Yes is not the warning colour";
    EXPECT_GT(no.g, no.r + 0.2f) << "No is not the calm colour";
  };
  TapButton(2);
  Settle();
  EXPECT_EQ(Message(), SettingsMenu::kDeleteQuestion);
  expectWarningYes();
  TapButton(0);
  Settle();
  ASSERT_TRUE(dynamic_cast<SettingsMenu*>(Current()));
  EXPECT_FLOAT_EQ(SaveData::profile().money, 250);

  // Delete, "Yes", then "No" on the warning: back again, still nothing changed.
  TapButton(2);
  Settle();
  TapButton(1);
  Settle();
  EXPECT_EQ(Message(), SettingsMenu::kDeleteWarning);
  expectWarningYes();
  TapButton(0);
  Settle();
  ASSERT_TRUE(dynamic_cast<SettingsMenu*>(Current()));
  EXPECT_FLOAT_EQ(SaveData::profile().money, 250);
  EXPECT_EQ(SceneManager::activeSceneName(), "Test");

  // Both yeses: a fresh profile is saved and the game starts over from the splash.
  TapButton(2);
  Settle();
  TapButton(1);
  Settle();
  EXPECT_EQ(Message(), SettingsMenu::kDeleteWarning);
  TapButton(1);
  EXPECT_FLOAT_EQ(SaveData::profile().money, 0);
  EXPECT_EQ(SaveData::profile().nextOrderId, 1);
  ASSERT_TRUE(PlayerPrefs::HasKey(SaveData::kKey));
  EXPECT_TRUE(Zenn::Transition::transitioning);
  for (int i = 0; i < 200 && Zenn::Transition::transitioning; ++i) driver->Frame();
  EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
  SaveData::Reload();
  EXPECT_FLOAT_EQ(SaveData::profile().money, 0);  // what was stored is the fresh profile
}

TEST_F(SettingsMenuTest, TheRideVersionHasACloseButtonNoPlayBandAndClosesOnABackgroundTap) {
  // The menu's version: the play button at the bottom, no close button.
  Open(false);
  auto bottomGap = [&](size_t lowest) {  // window's bottom edge to the lowest control's
    float window = GetRectTransform(Current()->window.get())->GetWorldCorners()[0].y;
    return GetRectTransform(ButtonAt(lowest)->gameObject())->GetWorldCorners()[0].y - window;
  };
  ASSERT_EQ(Current()->Buttons().size(), 5u);
  EXPECT_FALSE(ButtonAt(4)->gameObject()->activeInHierarchy());
  const float menuGap = bottomGap(3);
  const float menuHeight = GetRectTransform(Current()->window.get())->rect().height;
  PopupManager::Close();
  for (int i = 0; i < 60 && PopupManager::instance()->popupContainer; ++i) driver->Frame();

  // The ride's version: no play button and no empty band where it was (the delete button
  // sits as far above the bottom edge as the play button does in the menu), a close button.
  Open(true);
  EXPECT_FALSE(ButtonAt(3)->gameObject()->activeInHierarchy());
  EXPECT_TRUE(ButtonAt(4)->gameObject()->activeInHierarchy());
  EXPECT_LT(GetRectTransform(Current()->window.get())->rect().height, menuHeight * 0.8f);
  EXPECT_NEAR(bottomGap(2), menuGap, 2.0f);
  EXPECT_TRUE(Current()->closeOnBackgroundClick);
  Tap(CentreOf(Current()->window.get()));  // on the window: stays open
  EXPECT_FALSE(PopupManager::IsClosing());
  TapButton(4);
  EXPECT_TRUE(PopupManager::IsClosing());
  for (int i = 0; i < 60 && PopupManager::instance()->popupContainer; ++i) driver->Frame();
  EXPECT_FALSE(PopupManager::PopupShowing());

  // A tap beside the window closes it as well.
  Open(true);
  Tap({20, 20});
  EXPECT_TRUE(PopupManager::IsClosing());
  for (int i = 0; i < 60 && PopupManager::instance()->popupContainer; ++i) driver->Frame();
  EXPECT_FALSE(PopupManager::PopupShowing());
}

TEST_F(SettingsMenuTest, PlayUsesTheMenusPlayAction) {
  int plays = 0;
  SettingsMenu::play = [&] { ++plays; };
  Open(false);
  TapButton(3);
  EXPECT_EQ(plays, 1);
  SettingsMenu::play = nullptr;
}
