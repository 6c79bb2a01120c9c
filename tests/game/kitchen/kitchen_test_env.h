#pragma once
// A clean kitchen for the kitchen tests: a save of its own, a fixed seed, a 540 x 960 screen,
// the kitchen's scenes (and empty stand-ins for "Game" and the first scene, to leave for)
// registered, and an order to bake. Frames run at 60 per second with the 0.02 s physics step.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/auto_finger.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/game_app.h"
#include "game/kitchen/dough/pizza_prep.h"
#include "game/kitchen/kitchen_report.h"
#include "game/kitchen/kitchen_scenes.h"
#include "platform/assets/player_prefs.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "support/frame_driver.h"
#include "zenn/haptics.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace kitchen_test {

class KitchenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    saveDir_ = std::filesystem::temp_directory_path() /
               ("pizza-kitchen-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(saveDir_);
    platform::PlayerPrefs::SetDirectory(saveDir_);
    platform::Resources::SetContentRoot({});
    game::SaveData::Reload();
    platform::Random::InitState(4321u);
    platform::Debug::SetTerminalEcho(false);
    // The game's sound and vibration switches are left as the game set them for the tests after these.
    savedHapticsEnabled_ = std::exchange(Zenn::Haptics::hapticsEnabled, nullptr);
    savedSoundEnabled_ = std::exchange(Zenn::SFX::soundEnabled, nullptr);
    Zenn::Transition::Reset();
    platform::EventSystem::Reset();
    platform::Screen::SetSize(540, 960);
    game::AutoFinger::SetActive(false);
    game::AutoFinger::Clear();
    game::KitchenReport::Reset();
    game::PizzaPrep::dontPlayMusic = false;
    driver_ = std::make_unique<testing_support::FrameDriver>(1.0f / 60.0f);
    game::RegisterKitchenScenes();
    platform::SceneManager::Register("Game", [] {});
    platform::SceneManager::Register(game::DefaultFirstScene(), [] {});
    Order({game::Pizza::Type::margherita});
  }
  void TearDown() override {
    driver_.reset();
    Zenn::Haptics::hapticsEnabled = std::move(savedHapticsEnabled_);
    Zenn::SFX::soundEnabled = std::move(savedSoundEnabled_);
    platform::Engine::Reset();
    Zenn::Transition::Reset();
    platform::EventSystem::Reset();
    game::AutoFinger::Clear();
    game::Orders::currentOrder.reset();
    game::PizzaPrep::pizzaInfo = game::Pizza::GetInfo(game::Pizza::Type::margherita);
    game::PizzaPrep::dontPlayMusic = false;
    game::KitchenReport::Reset();
    game::SaveData::Reload();
    // The stand-ins for "Game" and the first scene give way to the game's own scenes again.
    game::RegisterScenes();
    platform::PlayerPrefs::SetDirectory(platform::PlayerPrefs::DefaultDirectory());
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }

  static game::SaveData::Order& Order(std::vector<game::Pizza::Type> types) {
    game::Orders::currentOrder = std::make_shared<game::SaveData::Order>(std::move(types));
    game::Orders::currentOrder->levelPieceIds = {"c3", "ce"};
    game::Orders::currentOrder->ResetDroppedPizzas();
    return *game::Orders::currentOrder;
  }
  static float Score() { return game::Orders::currentOrder ? game::Orders::currentOrder->pizzaScore : -1.0f; }

  // Loads a scene at once and runs its first frame (its components start).
  void Load(const std::string& scene) {
    platform::SceneManager::LoadSceneNow(scene);
    driver_->Frame();
  }
  void Frames(int n) { driver_->Frames(n); }
  void Seconds(float s) { driver_->RunSeconds(s); }

  // A press in one frame and its release in the next, at a screen pixel.
  void Tap(glm::vec2 pixel) {
    platform::Input::FeedPointerDown(pixel);
    driver_->Frame();
    platform::Input::FeedPointerUp(pixel);
    driver_->Frame();
  }
  void TapWorld(glm::vec3 world) {
    platform::Camera* cam = platform::Camera::main();
    ASSERT_NE(cam, nullptr);
    Tap(glm::vec2(cam->WorldToScreenPoint(world)));
  }
  // A press at viewport x, a drag to x2 over `frames` frames, and the release.
  void Flick(float x1, float x2, int frames, float y = 0.3f) {
    const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
    platform::Input::FeedPointerDown({x1 * w, y * h});
    driver_->Frame();
    for (int i = 1; i <= frames; ++i) {
      platform::Input::FeedPointerMove({(x1 + (x2 - x1) * static_cast<float>(i) / static_cast<float>(frames)) * w, y * h});
      driver_->Frame();
    }
    platform::Input::FeedPointerUp({x2 * w, y * h});
    driver_->Frame();
  }

  // The message of the popup on screen, or "".
  static std::string PopupMessage() {
    Zenn::PopupManager* m = Zenn::PopupManager::instance();
    if (!m || !m->currentPopup) return "";
    auto* p = dynamic_cast<Zenn::Popups::SingleButtonNoTitle*>(m->currentPopup.get());
    return p ? p->message : "";
  }

  std::unique_ptr<testing_support::FrameDriver> driver_;
  std::function<bool()> savedHapticsEnabled_, savedSoundEnabled_;
  std::filesystem::path saveDir_;
};

}  // namespace kitchen_test
