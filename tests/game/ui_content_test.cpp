// Every window template the game ships builds without a complaint, with the game's own
// painted sprites registered as they are when the game runs; its titles and button labels
// are bold and readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/data/orders.h"
#include "game/kitchen/look/kitchen_sprites.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "game/menus/menu_sprites.h"
#include "game/menus/settings_menu.h"
#include "game/ride/controller/ride_hud_sprites.h"
#include "game/shop/shop.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_template.h"

TEST(UiContent, EveryShippedTemplateIsClean) {
  game::RideHudSprites::EnsureRegistered();
  game::KitchenSprites::EnsureRegistered();
  game::RewardPictures::EnsureReady();
  game::MenuSprites::EnsureRegistered();
  auto names = platform::UiTemplate::Names();
  for (const char* expected : {"Example", "SingleButtonNoTitle", "TwoButtonNoTitle", "SettingsMenu", "GameHud",
                               "PizzaComplete", "PizzaCompleteQuick", "Attaboy", "Menu", "SpeechPanel"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  for (const auto& n : names) EXPECT_EQ(platform::UiTemplate::Validate(n), std::vector<std::string>{}) << n;
}

namespace {

// WCAG relative luminance and contrast ratio of two opaque colours.
float Luminance(glm::vec4 c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(glm::vec4 a, glm::vec4 b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

// Titles and button labels are set a step heavier than body text, and stand out at least 3:1
// (the bar for large text) from the button or header they sit on; so do the settings'
// On/Off colours that the code paints over the template's.
TEST(UiContent, TitlesAndButtonLabelsAreHeavyAndReadable) {
  game::RideHudSprites::EnsureRegistered();
  game::RewardPictures::EnsureReady();
  for (const auto& name : platform::UiTemplate::Names()) {
    platform::GameObject* root = platform::UiTemplate::Instantiate(name);
    ASSERT_TRUE(root) << name;
    for (platform::Text* t : platform::UiTemplate::Texts(root)) {
      platform::Transform* parent = t->transform().parent();
      if (!parent) continue;
      bool label = parent->gameObject()->GetComponent<platform::Button>() != nullptr;
      const std::string& own = t->gameObject()->name;
      bool title = own == "Title" || own == "Heading";
      if (!label && !title) continue;
      SCOPED_TRACE(name + " / " + parent->gameObject()->name + " / " + t->gameObject()->name);
      EXPECT_TRUE(t->heavy) << "not set in the heavy weight";
      if (auto* behind = parent->gameObject()->GetComponent<platform::Image>()) {
        EXPECT_GE(Contrast(t->color, behind->color), 3.0f);
      }
    }
    platform::GameObject::Destroy(root);
  }
  platform::World::FlushDestroyed();
  game::SettingsMenu menu;
  EXPECT_GE(Contrast(glm::vec4(1.0f), menu.green), 3.0f);
  EXPECT_GE(Contrast(glm::vec4(1.0f), menu.red), 3.0f);
  // The accept and buy buttons and the shop's price tag, painted by code.
  game::Orders board;
  game::Shop shop;
  for (glm::vec4 c : {board.green, board.red, shop.green, shop.red}) EXPECT_GE(Contrast(glm::vec4(1.0f), c), 3.0f);
}
