// The receipt at the end of a whole ride from the command line: it pays what it shows into
// the profile, counts the order, and the profile reaches the save only when continue leads
// on to the next scene, pressed by the autopilot or by a scripted tap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "run_pizza.h"

using e2e::RunPizza;

namespace {

std::string TempPath(const std::string& name) {
  return std::string(PIZZA_BUILD_DIR) + "/receipt_test_" + std::to_string(::getpid()) + "_" + name;
}

// The saved profile of a save directory (null when nothing was saved).
nlohmann::json SavedProfile(const std::string& dir) {
  std::ifstream f(dir + "/prefs.json");
  if (!f) return nullptr;
  auto store = nlohmann::json::parse(f);
  if (!store.contains("SaveData")) return nullptr;
  return nlohmann::json::parse(store["SaveData"].get<std::string>());
}

// The score of the one game-finished event of an events file (the receipt's total).
double FinishedScore(const std::string& path) {
  std::ifstream f(path);
  std::string line;
  double score = -1;
  int finished = 0;
  while (std::getline(f, line)) {
    auto e = nlohmann::json::parse(line);
    if (e["event"] == "gameFinished") {
      score = e["score"].get<double>();
      ++finished;
    }
  }
  EXPECT_EQ(finished, 1);
  return score;
}

}  // namespace

TEST(Receipt, TheAutopilotReadsTheReceiptPressesContinueAndTheSaveHoldsThePayment) {
  std::string save = TempPath("save-auto"), events = TempPath("events-auto.jsonl");
  // 20 s: the ride, the receipt and its continue, into the story scene that follows; left
  // longer, the autopilot goes on through the order board to the next orders.
  auto r = RunPizza("--headless --save-dir " + save + " --order c3,ce --pizzas 3 --autopilot --seconds 20 --summary - " +
                    "--events " + events);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = nlohmann::json::parse(r.out);
  // Continue has led on from the ride.
  EXPECT_NE(s["scene"], "Game");
  auto saved = SavedProfile(save);
  ASSERT_FALSE(saved.is_null()) << "the profile was not saved at the change of scene";
  double total = FinishedScore(events);
  EXPECT_GT(total, 0.0);
  EXPECT_NEAR(saved["money"].get<double>(), total, 1e-3);
  EXPECT_EQ(saved["ordersCompleted"], 4);
  std::filesystem::remove_all(save);
  std::filesystem::remove(events);
}

TEST(Receipt, TheSummaryShowsTheTotalAndOnlyContinueSavesIt) {
  // A rider who holds the pedal the whole way; nobody answers the receipt.
  std::string hold = TempPath("hold.json"), save = TempPath("save-hold");
  std::ofstream(hold) << R"({ "events": [ { "t": 0.2, "type": "down", "x": 0.5, "y": 0.2 } ] })";
  auto r = RunPizza("--headless --save-dir " + save + " --order c3,ce --pizzas 3 --input " + hold +
                    " --seconds 40 --summary -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = nlohmann::json::parse(r.out);
  ASSERT_EQ(s["scene"], "Game");
  ASSERT_TRUE(s["ride"]["receiptTotal"].is_number()) << r.out;
  double total = s["ride"]["receiptTotal"].get<double>();
  EXPECT_NEAR(s["profile"]["money"].get<double>(), total, 1e-3);
  EXPECT_EQ(s["profile"]["ordersCompleted"], 4);
  // Paid in memory; nothing is saved while the receipt waits.
  auto unsaved = SavedProfile(save);
  EXPECT_TRUE(unsaved.is_null() || unsaved["money"] == 0) << unsaved;
  std::filesystem::remove_all(save);

  // The same ride, then the pedal let go and a tap on continue (right of the bottom row).
  std::string tap = TempPath("tap.json");
  std::ofstream(tap) << R"({ "events": [ { "t": 0.2, "type": "down", "x": 0.5, "y": 0.2 },
                                          { "t": 25, "type": "up" },
                                          { "t": 30, "type": "tap", "x": 0.69, "y": 0.09 } ] })";
  r = RunPizza("--headless --save-dir " + save + " --order c3,ce --pizzas 3 --input " + tap +
               " --seconds 40 --summary -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(nlohmann::json::parse(r.out)["scene"], "Game");
  auto saved = SavedProfile(save);
  ASSERT_FALSE(saved.is_null());
  EXPECT_NEAR(saved["money"].get<double>(), total, 1e-3);
  EXPECT_EQ(saved["ordersCompleted"], 4);
  std::filesystem::remove_all(save);
  std::filesystem::remove(hold);
  std::filesystem::remove(tap);
}
