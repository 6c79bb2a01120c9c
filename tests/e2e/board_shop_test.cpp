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
  const std::string log = (dir / "log.txt").string();
  auto r = e2e::RunPizza("--headless --save-dir '" + dir.string() + "' --reset-save --seed 5 --scene SandboxShop " +
                         "--money 200 --autopilot --seconds 60 --log '" + log + "' --summary -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(log);
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  // The cover first (free), then the range while affordable (250m for 30), then, saving up for
  // the 400m range (175), only what costs under half of it, cheapest first: Pepperoni 20 and
  // Mushrooms 50; with the Extra Large Trailer (100) over that, the Electric Oven (75).
  const char* purchases[] = {"took the free Trailer Cover", "bought 250m Delivery Range", "bought Pepperoni",
                             "bought Mushrooms", "bought Electric Oven"};
  size_t at = 0;
  for (const char* p : purchases) {
    size_t next = text.find(p, at);
    ASSERT_NE(next, std::string::npos) << p << " (in this order) in:\n" << text;
    at = next;
  }
  // Then back to the board, an order taken and ridden to its customer.
  size_t taken = text.find("Loading sections:", at);
  ASSERT_NE(taken, std::string::npos) << text;
  EXPECT_NE(text.find("arrived at the customer", taken), std::string::npos) << text;
  EXPECT_EQ(text.find("Error - "), std::string::npos) << text;
  // The change of scene saved what was bought.
  auto saved = Saved();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["trailerItemsPurchased"], 1);
  EXPECT_EQ(saved["ingredientItemsPurchased"], 2);
  EXPECT_EQ(saved["distanceItemsPurchased"], 1);
  EXPECT_EQ(saved["ovenItemsPurchased"], 1);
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
