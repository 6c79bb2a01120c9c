#pragma once
// The order board and the shop pressed the way a player does: a clean engine with the UI's
// pointer routing on a 540x960 screen, the popup manager, the customers loaded, a fake clock
// for the orders' countdowns, stub kitchen scenes to accept into and section loads recorded
// instead of made. Everything changed is put back in TearDown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/auto_finger.h"
#include "game/board/order_button.h"
#include "game/board/portrait_cache.h"
#include "game/data/data_test_env.h"
#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/ride/people/avatar.h"
#include "game/ride/people/characters.h"
#include "game/ride/road/level_builder.h"
#include "game/shop/shop.h"
#include "game/shop/shop_item.h"
#include "platform/assets/addressables.h"
#include "platform/audio/audio_device.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "support/frame_driver.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace board_test {

using game::Orders;
using game::SaveData;
using game::Shop;
using Zenn::PopupManager;

class BoardEnv : public game_test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    game::AutoFinger::Clear();
    game::AutoFinger::SetActive(false);  // a person's fingers here, unless a test hands over
    game::PortraitCache::Clear();
    platform::AudioDevice::Close();
    platform::AudioDevice::Open(platform::AudioDevice::Backend::Null);
    platform::Screen::SetSize(540, 960);
    driver = std::make_unique<testing_support::FrameDriver>();
    for (const char* scene : {"Game", "OvenQuick", "PizzaPrep"}) platform::SceneManager::Register(scene, [] {});
    Zenn::Transition::Reset();
    platform::EventSystem::Reset();
    platform::UiSystem::Install();
    PopupManager::Initialise();
    platform::Addressables::SetDeterministic(true);
    Orders::clock = [this] { return now; };
    game::LevelBuilder::ResetLoadState();
    game::LevelBuilder::SetLoadRequest(
        [this](const std::string& id, std::function<void(game::SectionTemplateLoad)>) { loads.push_back(id); });
    game::Characters::LoadCharacters();
    for (int i = 0; i < 10 && !game::Characters::allLoaded(); ++i) driver->Frame();
    ASSERT_TRUE(game::Characters::allLoaded());
  }
  void TearDown() override {
    game::AutoFinger::Clear();
    game::AutoFinger::SetActive(false);
    game::LevelBuilder::SetLoadRequest({});
    game::LevelBuilder::ResetLoadState();
    game::Characters::Reset();
    game::PortraitCache::Clear();
    Orders::clock = nullptr;
    Orders::instance.reset();
    Shop::instance.reset();
    platform::UiSystem::Uninstall();
    platform::EventSystem::Reset();
    Zenn::Transition::Reset();
    driver.reset();
    platform::Addressables::SetDeterministic(false);
    platform::AudioDevice::Close();
    DataTest::TearDown();
  }

  // An order of `count` of `type` on the road "c7", "ce", at slot `slot`, ending at now + `life`.
  std::shared_ptr<SaveData::Order> Put(int slot, int count, game::Pizza::Type type = game::Pizza::Type::margherita,
                                       std::vector<std::string> road = {"c7", "ce"}, double life = 100.0) {
    auto o = MakeOrder(std::vector<game::Pizza::Type>(static_cast<size_t>(count), type), std::move(road));
    o->customerId = 10 + slot;
    o->orderId = 100 + slot;
    o->expiryTime = static_cast<float>(now + life);
    P().orders[static_cast<size_t>(slot)] = o;
    return o;
  }

  // Frames until a popup is open and its entry has played.
  void Settle() {
    for (int i = 0; i < 120 && !(manager()->window && !PopupManager::IsClosing()); ++i) driver->Frame();
    driver->RunSeconds(0.6f);
  }
  void OpenBoard() {
    PopupManager::AddToQueue(std::make_shared<Orders>());
    Settle();
  }
  void OpenShop() {
    PopupManager::AddToQueue(std::make_shared<Shop>());
    Settle();
  }
  PopupManager* manager() { return PopupManager::instance(); }
  std::shared_ptr<Orders> Board() { return Orders::instance.lock(); }
  std::shared_ptr<Shop> ShopOpen() { return Shop::instance.lock(); }
  PopupManager::Popup* Current() { return manager() ? manager()->currentPopup.get() : nullptr; }
  // The message of the message popup on screen ("" when something else is).
  std::string Message() {
    auto* m = manager();
    if (!m || !m->window || !Current()) return "";
    if (!dynamic_cast<Zenn::Popups::SingleButtonNoTitle*>(Current()) &&
        !dynamic_cast<Zenn::Popups::TwoButtonNoTitle*>(Current()))
      return "";
    auto texts = Current()->Texts();
    return texts.empty() ? "" : texts[0]->text;
  }

  static glm::vec2 CentreOf(platform::GameObject* go) {
    auto c = platform::GetRectTransform(go)->GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  void Tap(platform::GameObject* go) {
    ASSERT_NE(go, nullptr);
    glm::vec2 p = CentreOf(go);
    platform::Input::FeedPointerDown(p);
    driver->Frame();
    platform::Input::FeedPointerUp(p);
    driver->Frame();
  }
  void TapCard(size_t i) {
    auto b = Board();
    ASSERT_TRUE(b);
    ASSERT_LT(i, b->orderButtons.size());
    Tap(b->orderButtons[i]->gameObject.get());
  }
  // Button `i` (template order) of the popup on screen.
  void TapButton(size_t i) {
    ASSERT_TRUE(Current());
    auto buttons = Current()->Buttons();
    ASSERT_LT(i, buttons.size());
    Tap(buttons[i]->gameObject());
  }

  double now = 1000.0;
  std::vector<std::string> loads;
  std::unique_ptr<testing_support::FrameDriver> driver;
};

}  // namespace board_test
