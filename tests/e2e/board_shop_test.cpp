// The order board and the shop in whole runs: the test scenes open them alone with a chosen
// purse, the autopilot shops, takes an order and rides it, and from the board a ride's receipt
// leads into the shop; what it bought is in the saved profile.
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

TEST_F(BoardShopRun, FromTheBoardARideItsReceiptAndTheShopAndTheSaveHoldsThePurchase) {
  // A player past the first orders (no news from the owner due), with the cover and no money.
  nlohmann::json record = {{"money", 0}, {"trailerItemsPurchased", 1}, {"ordersCompleted", 5}, {"nextOrderId", 8}};
  std::ofstream(dir / "prefs.json") << nlohmann::json{{"SaveData", record.dump()}}.dump();
  const std::string log = (dir / "log.txt").string();
  auto r = e2e::RunPizza("--headless --save-dir '" + dir.string() + "' --seed 3 --scene SandboxBoard --autopilot " +
                         "--seconds 90 --log '" + log + "' --summary -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(log);
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  size_t taken = text.find("Loading sections:");
  ASSERT_NE(taken, std::string::npos) << text;
  size_t arrived = text.find("arrived at the customer", taken);
  ASSERT_NE(arrived, std::string::npos) << text;
  size_t bought = text.find("Shop - bought ", arrived);
  ASSERT_NE(bought, std::string::npos) << "the receipt's payment bought nothing:\n" << text;
  EXPECT_EQ(text.find("Error - "), std::string::npos) << text;

  // The save holds what the game ended with: the same money and counters as the run summary's
  // profile, and exactly the run's purchases on top of the one cover it started with.
  auto s = nlohmann::json::parse(r.out);
  const auto& progress = s["progress"];
  EXPECT_TRUE(progress["savedProfileAgrees"].get<bool>()) << progress.dump();
  int purchases = 0;
  for (const auto& item : progress["purchases"].items()) purchases += item.value().get<int>();
  EXPECT_GE(purchases, 1) << progress.dump();
  auto saved = Saved();
  ASSERT_TRUE(saved.is_object());
  const auto& profile = s["profile"];
  int savedCounters = 0;
  for (const char* key :
       {"trailerItemsPurchased", "ovenItemsPurchased", "ingredientItemsPurchased", "distanceItemsPurchased"}) {
    EXPECT_EQ(saved.value(key, 0), profile[key].get<int>()) << key;
    savedCounters += saved.value(key, 0);
  }
  EXPECT_EQ(savedCounters, 1 + purchases);
  EXPECT_FLOAT_EQ(saved["money"].get<float>(), profile["money"].get<float>());
  EXPECT_GE(saved["money"].get<float>(), 0.0f);
}
