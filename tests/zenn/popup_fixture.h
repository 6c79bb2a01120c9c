#pragma once
// A clean engine with the UI's pointer routing, a 540x960 screen and helpers to press the
// buttons of whatever popup is open, the way a player's finger does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/addressables.h"
#include "platform/audio/audio_device.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "support/frame_driver.h"
#include "support/scoped_ui_routing.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace popup_test {

class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AudioDevice::Close();
    platform::AudioDevice::Open(platform::AudioDevice::Backend::Null);
    platform::Screen::SetSize(540, 960);
    driver = std::make_unique<testing_support::FrameDriver>();
    Zenn::Transition::Reset();
    routing = std::make_unique<testing_support::ScopedUiRouting>();
    Zenn::PopupManager::Initialise();
  }
  void TearDown() override {
    routing.reset();
    Zenn::Transition::Reset();
    driver.reset();
    platform::AudioDevice::Close();
  }

  Zenn::PopupManager* manager() { return Zenn::PopupManager::instance(); }

  static std::shared_ptr<Zenn::Popups::SingleButtonNoTitle> Single(const std::string& message) {
    auto p = std::make_shared<Zenn::Popups::SingleButtonNoTitle>();
    p->message = message;
    return p;
  }
  // The message text of the popup on screen ("" when none).
  std::string ShownMessage() {
    auto* m = manager();
    if (!m || !m->window || !m->currentPopup) return "";
    auto texts = m->currentPopup->Texts();
    return texts.empty() ? "" : texts[0]->text;
  }

  static glm::vec2 CentreOf(platform::GameObject* go) {
    auto c = platform::GetRectTransform(go)->GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  void Down(glm::vec2 p) {
    platform::Input::FeedPointerDown(p);
    driver->Frame();
  }
  void Up(glm::vec2 p) {
    platform::Input::FeedPointerUp(p);
    driver->Frame();
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  // Taps button `index` (template order) of the open popup.
  void TapButton(int index) {
    auto buttons = manager()->currentPopup->Buttons();
    ASSERT_LT(index, static_cast<int>(buttons.size()));
    Tap(CentreOf(buttons[static_cast<size_t>(index)]->gameObject()));
  }
  // Frames until a popup is open and its entry animation has played.
  void OpenFully() {
    for (int i = 0; i < 5 && !(manager() && manager()->window); ++i) driver->Frame();
    driver->RunSeconds(0.6f);
  }
  // Frames until nothing is open (at most `seconds`).
  void UntilClosed(float seconds = 2.0f) {
    int n = static_cast<int>(seconds / driver->dt());
    for (int i = 0; i < n && manager()->popupContainer; ++i) driver->Frame();
  }

  std::unique_ptr<testing_support::FrameDriver> driver;
  std::unique_ptr<testing_support::ScopedUiRouting> routing;
};

}  // namespace popup_test
