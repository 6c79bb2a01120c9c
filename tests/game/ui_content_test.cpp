// Every window template the game ships builds without a complaint, with the game's own
// painted sprites registered as they are when the game runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/kitchen/look/kitchen_sprites.h"
#include "game/ride/controller/ride_hud_sprites.h"
#include "platform/ui/ui_template.h"

TEST(UiContent, EveryShippedTemplateIsClean) {
  game::RideHudSprites::EnsureRegistered();
  game::KitchenSprites::EnsureRegistered();
  auto names = platform::UiTemplate::Names();
  for (const char* expected : {"Example", "SingleButtonNoTitle", "TwoButtonNoTitle", "SettingsMenu", "GameHud"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  for (const auto& n : names) EXPECT_EQ(platform::UiTemplate::Validate(n), std::vector<std::string>{}) << n;
}
