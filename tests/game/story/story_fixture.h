#pragma once
// A clean world for the front of the game (splash, menu, story, tutorial): its own save
// directory and profile, the null audio device, a 540x960 screen with the UI's pointer
// routing and the popup manager, the real scenes "Splash", "Menu", "Bruno" and "Tutorial",
// and a bare "Game" standing in for the ride. Restores every static it touches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/autoplay/auto_finger.h"
#include "game/data/data_test_env.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/menus/menu_controller.h"
#include "game/menus/menu_scenes.h"
#include "game/menus/settings_menu.h"
#include "game/ride/road/level_builder.h"
#include "game/story/bruno.h"
#include "game/story/story_scenes.h"
#include "game/story/tutorial.h"
#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/audio/audio_device.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "support/frame_driver.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace story_test {

// The world without the frame driver (the screenshot tests bring their own).
struct StoryWorld {
  void SetUp() {
    saveDir = game_test::FreshTempDir("story");
    platform::PlayerPrefs::SetDirectory(saveDir);
    game::SaveData::Reload();
    platform::AudioDevice::Close();
    platform::AudioDevice::Open(platform::AudioDevice::Backend::Null);
    platform::Screen::SetSize(540, 960);
    platform::Addressables::SetDeterministic(true);
  }
  // After the engine has been reset (the frame driver's start).
  void SetUpEngine() {
    Zenn::Transition::Reset();
    Zenn::Transition::saveProfile = [] { game::SaveData::Save(); };
    Zenn::SFX::soundEnabled = [] { return game::SaveData::profile().soundEnabled; };
    platform::EventSystem::Reset();
    platform::UiSystem::Install();
    Zenn::PopupManager::Initialise();
    Zenn::CachedSoundEffects::Clear();
    Zenn::CachedSoundEffects::LoadClips();
    game::RegisterSplashScene();
    game::RegisterMenuScene();
    game::RegisterStoryScenes();
    platform::SceneManager::Register("Game", [] {});
    game::LevelBuilder::SetLoadRequest([](const std::string&, std::function<void(game::SectionTemplateLoad)>) {});
    ResetStatics();
  }
  // Before the engine goes.
  void TearDownEngine() {
    ResetStatics();
    game::LevelBuilder::SetLoadRequest({});
    game::LevelBuilder::ResetLoadState();
    Zenn::CachedSoundEffects::Clear();
    platform::UiSystem::Uninstall();
    platform::EventSystem::Reset();
    Zenn::Transition::Reset();
    Zenn::Transition::saveProfile = nullptr;
    Zenn::SFX::soundEnabled = nullptr;
    platform::Addressables::CancelAll();
  }
  void TearDown() {
    platform::Addressables::SetDeterministic(false);
    platform::AudioDevice::Close();
    game::SaveData::Reload();
    platform::PlayerPrefs::SetDirectory(platform::PlayerPrefs::DefaultDirectory());
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
    platform::Screen::SetSize(540, 960);
  }
  static void ResetStatics() {
    game::Bruno::dialogueId = 0;
    game::Bruno::showVipDialogue = false;
    game::Tutorial::instructionId = 0;
    game::MenuController::playingMenuMusic = false;
    game::Orders::currentOrder.reset();
    game::AutoFinger::Clear();
    game::AutoFinger::SetActive(false);
    game::SettingsMenu::play = nullptr;
  }

  std::filesystem::path saveDir;
};

class StoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.SetUp();
    driver = std::make_unique<testing_support::FrameDriver>();
    world_.SetUpEngine();
  }
  void TearDown() override {
    world_.TearDownEngine();
    driver.reset();
    world_.TearDown();
  }

  static game::SaveData::Profile& P() { return game::SaveData::profile(); }
  Zenn::PopupManager* manager() { return Zenn::PopupManager::instance(); }
  Zenn::PopupManager::Popup* current() { return manager() ? manager()->currentPopup.get() : nullptr; }
  // The message of the popup on screen ("" when none).
  std::string ShownMessage() {
    auto* m = manager();
    if (!m || !m->window || !m->currentPopup) return "";
    auto texts = m->currentPopup->Texts();
    return texts.empty() ? "" : texts[0]->text;
  }

  // Loads a scene at once and lets it start (its first frames).
  void Enter(const std::string& scene, int frames = 3) {
    platform::SceneManager::LoadSceneNow(scene);
    driver->Frames(frames);
  }
  // Frames until no transition runs (at most `seconds`).
  void UntilTransitionDone(float seconds = 4.0f) {
    int n = static_cast<int>(seconds / driver->dt());
    for (int i = 0; i < n && Zenn::Transition::transitioning; ++i) driver->Frame();
  }
  // Frames until a popup is open and its entry has played.
  void OpenFully() {
    for (int i = 0; i < 120 && !(manager()->window && !manager()->closing); ++i) driver->Frame();
    driver->RunSeconds(0.6f);
  }
  static glm::vec2 CentreOf(platform::GameObject* go) {
    auto c = platform::GetRectTransform(go)->GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  void Tap(glm::vec2 p) {
    platform::Input::FeedPointerDown(p);
    driver->Frame();
    platform::Input::FeedPointerUp(p);
    driver->Frame();
  }
  // A tap in the middle of the screen (where no popup button sits).
  void TapScreen() { Tap({270, 700}); }
  void TapButton(size_t i) {
    auto b = current()->Buttons();
    ASSERT_LT(i, b.size());
    Tap(CentreOf(b[i]->gameObject()));
  }
  // Taps on and lets the speech panel finish its change.
  void TapAndSettle() {
    TapScreen();
    driver->RunSeconds(0.6f);
  }

  StoryWorld world_;
  std::unique_ptr<testing_support::FrameDriver> driver;
};

}  // namespace story_test
