// The order board and the shop in whole runs: the test scenes open them alone with a chosen
// purse, and the autopilot shops, takes an order and rides it; what it bought is in the saved
// profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e/run_pizza.h"

namespace {
namespace fs = std::filesystem;

class BoardShopRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pizza-board-shop-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  nlohmann::json Saved() {
    std::ifstream in(dir / "prefs.json");
    std::stringstream buf;
    buf << in.rdbuf();
    auto prefs = nlohmann::json::parse(buf.str(), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("SaveData")) return {};
    return nlohmann::json::parse(prefs["SaveData"].get<std::string>(), nullptr, false);
  }
  fs::path dir;
};

}  // namespace

TEST_F(BoardShopRun, TheAutopilotShopsTakesAnOrderAndRidesIt) {
  auto r = e2e::RunPizza("--headless --save-dir '" + dir.string() +
                         "' --reset-save --seed 5 --scene SandboxShop --money 200 --autopilot --seconds 60 --summary -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = nlohmann::json::parse(r.out);
  // The cover first (free), then what opens better orders, until nothing more is affordable.
  const auto& p = s["profile"];
  EXPECT_GE(p["trailerItemsPurchased"].get<int>(), 1);
  EXPECT_GE(p["ingredientItemsPurchased"].get<int>(), 1);
  EXPECT_LT(p["money"].get<float>(), 20.0f);  // the cheapest item left costs more
  // Then back to the board, an order taken, and the ride to its customer.
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_NE(r.err.find("Loading sections:"), std::string::npos);
  EXPECT_TRUE(s["ride"]["receiptShown"].get<bool>()) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
  // The change of scene saved what was bought.
  auto saved = Saved();
  ASSERT_TRUE(saved.is_object());
  EXPECT_FLOAT_EQ(saved["money"].get<float>(), p["money"].get<float>());
  for (const char* counter : {"trailerItemsPurchased", "ovenItemsPurchased", "ingredientItemsPurchased",
                              "distanceItemsPurchased"})
    EXPECT_EQ(saved[counter], p[counter]) << counter;
}

TEST_F(BoardShopRun, TheTestScenesShowEachPopupWithTheChosenMoney) {
  for (const char* scene : {"SandboxBoard", "SandboxShop"}) {
    SCOPED_TRACE(scene);
    auto r = e2e::RunPizza("--headless --save-dir '" + dir.string() + "' --reset-save --scene " + scene +
                           " --money 1234.5 --seconds 2 --summary -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto s = nlohmann::json::parse(r.out);
    EXPECT_EQ(s["scene"], scene);
    EXPECT_FLOAT_EQ(s["profile"]["money"].get<float>(), 1234.5f);
    EXPECT_EQ(r.err.find("Error - "), std::string::npos) << r.err;
  }
}
