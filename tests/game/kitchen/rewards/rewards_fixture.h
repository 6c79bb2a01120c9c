#pragma once
// A clean world for the reward popups: its own save directory and profile, an order of three
// Margheritas at distance 100 as the current order, the popup manager with the UI's pointer
// routing on a 540x960 screen, the null audio device with the cached sounds loaded, and
// helpers to see what a popup shows and which sounds play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/autoplay/auto_finger.h"
#include "game/kitchen/rewards/attaboy.h"
#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "support/frame_driver.h"
#include "game/data/data_test_env.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/popup_manager.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace rewards_test {

class RewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saveDir_ = game_test::FreshTempDir("rewards");
    platform::PlayerPrefs::SetDirectory(saveDir_);
    game::SaveData::Reload();
    platform::AudioDevice::Close();
    platform::AudioDevice::Open(platform::AudioDevice::Backend::Null);
    platform::Screen::SetSize(540, 960);
    platform::Addressables::SetDeterministic(true);
    driver = std::make_unique<testing_support::FrameDriver>();
    Zenn::Transition::Reset();
    Zenn::SFX::soundEnabled = nullptr;
    platform::EventSystem::Reset();
    platform::UiSystem::Install();
    Zenn::PopupManager::Initialise();
    // Whatever an earlier ride of this process loaded is forgotten: each test loads its own;
    // and nobody plays for the player unless a test says so.
    game::Attaboy::Reset();
    game::AutoFinger::Clear();
    game::AutoFinger::SetActive(false);
    Zenn::CachedSoundEffects::Clear();
    Zenn::CachedSoundEffects::LoadClips();
    game::Orders::currentOrder = MakeOrder(3);
    driver->Frames(2);
  }
  void TearDown() override {
    game::Attaboy::Reset();
    Zenn::CachedSoundEffects::Clear();
    platform::UiSystem::Uninstall();
    platform::EventSystem::Reset();
    Zenn::Transition::Reset();
    platform::Addressables::CancelAll();
    driver.reset();
    platform::Addressables::SetDeterministic(false);
    platform::AudioDevice::Close();
    game::Orders::currentOrder.reset();
    game::SaveData::Reload();
    platform::PlayerPrefs::SetDirectory(platform::PlayerPrefs::DefaultDirectory());
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }

  // Three Margheritas on the road s0 + c1 (distance 100 is what the fee examples use).
  static std::shared_ptr<game::SaveData::Order> MakeOrder(int pizzas) {
    auto o = std::make_shared<game::SaveData::Order>(
        std::vector<game::Pizza::Type>(static_cast<size_t>(pizzas), game::Pizza::Type::margherita));
    o->levelPieceIds = {"c3", "ce"};
    return o;
  }

  Zenn::PopupManager* manager() { return Zenn::PopupManager::instance(); }
  Zenn::PopupManager::Popup* current() { return manager() ? manager()->currentPopup.get() : nullptr; }
  // Frames until the popup queued now is on screen, then `seconds` more.
  void Open(float seconds = 0.6f) {
    for (int i = 0; i < 10 && !(manager()->window && !Zenn::PopupManager::IsClosing()); ++i) driver->Frame();
    driver->RunSeconds(seconds);
  }
  void UntilClosed(float seconds = 3.0f) {
    int n = static_cast<int>(seconds / driver->dt());
    for (int i = 0; i < n && manager()->popupContainer; ++i) driver->Frame();
  }

  // The clips of the sounds playing now.
  static std::vector<std::string> Playing() {
    std::vector<std::string> out;
    platform::GameObject* sfx = platform::GameObject::Find("SFX");
    if (!sfx) return out;
    for (auto* s : sfx->GetComponentsInChildren<platform::AudioSource>(true))
      if (s->clip && s->isPlaying()) out.push_back(s->clip->name);
    return out;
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

  std::unique_ptr<testing_support::FrameDriver> driver;

 private:
  std::filesystem::path saveDir_;
};

}  // namespace rewards_test
