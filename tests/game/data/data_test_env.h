#pragma once
// A clean world for the game-data tests: an empty save directory of its own, a freshly
// loaded profile and section table, no current order, no played roads and a fixed seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "platform/assets/player_prefs.h"
#include "platform/assets/resources.h"
#include "platform/core/random.h"

namespace game_test {

inline std::filesystem::path FreshTempDir(const std::string& tag) {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("pizza-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saveDir = FreshTempDir("save");
    platform::PlayerPrefs::SetDirectory(saveDir);
    platform::Resources::SetContentRoot({});
    game::SaveData::Reload();
    game::LevelInfo::Reload();
    game::Orders::currentOrder.reset();
    game::Orders::playedLayouts.clear();
    platform::Random::InitState(20240601u);
  }
  void TearDown() override {
    game::SaveData::Reload();
    game::LevelInfo::Reload();
    game::Orders::currentOrder.reset();
    game::Orders::playedLayouts.clear();
    platform::Resources::SetContentRoot({});
    platform::PlayerPrefs::SetDirectory(platform::PlayerPrefs::DefaultDirectory());
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
  }

  static game::SaveData::Profile& P() { return game::SaveData::profile(); }

  static std::shared_ptr<game::SaveData::Order> MakeOrder(std::vector<game::Pizza::Type> types,
                                                          std::vector<std::string> layout) {
    auto o = std::make_shared<game::SaveData::Order>(std::move(types));
    o->levelPieceIds = std::move(layout);
    return o;
  }

  // A section table where an order's distance is exactly the sum of its pieces ("s0" is 15,
  // which the order distance takes off again).
  static void UseFlatTable(std::vector<std::pair<std::string, float>> pieces) {
    std::vector<game::LevelInfo> infos;
    infos.push_back({"s0", game::LevelInfo::Difficulty::none, 15.0f});
    for (auto& [id, d] : pieces) infos.push_back({id, game::LevelInfo::Difficulty::easy, d});
    game::LevelInfo::SetLevelInfos(std::move(infos));
  }

  std::filesystem::path saveDir;
};

}  // namespace game_test
