// The whole game, played by the autopilot as a new player for twenty minutes of game time
// (the fourth price rise comes after 14 to 16 minutes, with the roads the board draws and the
// traffic met on them; fifteen minutes is not always enough):
// the splash, the menu, the job interview and its test ride, the first orders through the
// kitchen and the ride, the owner's VIP news and the first VIP pizza made by hand, every one
// of the four price rises, and the shopping in between. The summary tells what happened; the
// saved profile agreed with the game's at every change of scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e/run_pizza.h"

namespace fs = std::filesystem;

TEST(WholeGame, ANewPlayerPlaysFromTheSplashThroughTheTutorialEveryPriceRiseAndTheFirstVipOrder) {
  const fs::path dir = fs::temp_directory_path() / ("pizza-whole-game-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto start = std::chrono::steady_clock::now();
  auto r = e2e::RunPizza("--headless --save-dir '" + dir.string() +
                         "' --reset-save --autopilot --seconds 1200 --seed 11 --summary -");
  // How long it took is a figure to look at (a few seconds on an idle machine), not a check.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("wallSeconds", std::to_string(wall));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("Error - "), std::string::npos) << r.err.substr(r.err.find("Error - "), 400);

  auto s = nlohmann::json::parse(r.out);
  const auto& progress = s["progress"];
  std::vector<std::string> scenes = progress["scenes"];
  ASSERT_GE(scenes.size(), 5u);
  // The first start: the logo, the menu, the interview with its test ride and the verdict.
  EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 5),
            (std::vector<std::string>{"Splash", "Menu", "Tutorial", "Game", "Tutorial"}));
  auto count = [&](const std::string& name) { return std::count(scenes.begin(), scenes.end(), name); };
  EXPECT_EQ(count("Splash"), 1) << "the game never falls back to its start";
  EXPECT_EQ(count("Menu"), 1);
  EXPECT_GE(count("OvenQuick"), 5) << "ordinary orders baked in the quick oven";
  EXPECT_GE(count("PizzaPrep"), 1) << "the first VIP pizza made by hand";
  EXPECT_EQ(count("PizzaPrep"), count("Oven"));
  // The VIP news once, and the four price rises.
  EXPECT_EQ(count("Bruno"), 5);
  EXPECT_EQ(progress["priceIncreases"], 4);
  EXPECT_EQ(s["profile"]["priceIncreaseCount"], 4);
  // The first round after the tutorial is the first VIP round's forerunner: an ordinary order,
  // then the owner's VIP news leads to the hand-made pizza.
  auto firstBruno = std::find(scenes.begin(), scenes.end(), "Bruno");
  ASSERT_NE(firstBruno, scenes.end());
  EXPECT_EQ(*(firstBruno + 1), "PizzaPrep");

  const int orders = progress["ordersCompleted"];
  EXPECT_GE(orders, 12);
  EXPECT_EQ(s["profile"]["ordersCompleted"].get<int>(), 3 + orders);
  const auto& bought = progress["purchases"];
  EXPECT_GE(bought["trailer"].get<int>(), 1) << "the tutorial's cover at least";
  EXPECT_EQ(bought["range"], 4) << "every range step the owner's news waits for";
  EXPECT_GE(bought["ingredients"].get<int>(), 1);
  EXPECT_EQ(s["profile"]["distanceItemsPurchased"], 4);
  const float money = progress["money"];
  EXPECT_GE(money, 0.0f);
  EXPECT_FLOAT_EQ(s["profile"]["money"].get<float>(), money);

  // Every change of scene saved the profile the game held.
  EXPECT_EQ(progress["savedProfileChecks"].get<size_t>(), scenes.size() - 1);
  EXPECT_TRUE(progress["savedProfileAgrees"].get<bool>()) << progress.dump();
  std::ifstream in(dir / "prefs.json");
  std::stringstream buf;
  buf << in.rdbuf();
  auto prefs = nlohmann::json::parse(buf.str(), nullptr, false);
  ASSERT_TRUE(prefs.is_object() && prefs.contains("SaveData")) << buf.str();
  auto saved = nlohmann::json::parse(prefs["SaveData"].get<std::string>(), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  // What was saved last is this run's, no further on than the game itself.
  EXPECT_GT(saved["nextOrderId"].get<int>(), 1);
  for (const char* key : {"nextOrderId", "ordersCompleted", "priceIncreaseCount", "trailerItemsPurchased",
                          "ingredientItemsPurchased", "distanceItemsPurchased"})
    EXPECT_LE(saved[key].get<int>(), s["profile"][key].get<int>()) << key;
  fs::remove_all(dir);
}
