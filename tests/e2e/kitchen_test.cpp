// Whole kitchen runs from the command line: a VIP order made by hand (dough, toppings, oven)
// and an ordinary one through the quick oven and its wheel, each ridden to the customer by
// the autopilot; and bad kitchen arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "run_pizza.h"

using e2e::RunPizza;

namespace {

std::string TempPath(const std::string& name) {
  return std::string(PIZZA_BUILD_DIR) + "/kitchen_test_" + std::to_string(::getpid()) + "_" + name;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The run's summary; `log` gets the run's log.
nlohmann::json RunKitchen(const std::string& args, std::string& log) {
  std::string save = TempPath("save"), logFile = TempPath("log.txt");
  auto r = RunPizza("--headless --save-dir " + save + " --reset-save " + args + " --log " + logFile + " --summary -");
  std::ifstream f(logFile);
  std::stringstream text;
  text << f.rdbuf();
  log = text.str();
  std::filesystem::remove_all(save);
  std::filesystem::remove(logFile);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

// The command line's order (number 0) after the kitchen: ridden once, without a crash, to the
// customer, whose receipt then leads the run on to the shop and the next orders.
void ExpectDelivered(const std::string& log) {
  const std::string ride = " of order 0 (s0,c3,ce,";
  EXPECT_EQ(Count(log, "Game - ride 1" + ride), 1) << log;
  EXPECT_EQ(Count(log, "Game - ride 2" + ride), 0) << "the ride crashed: " << log;
  EXPECT_LT(log.find("Game - ride 1" + ride), log.find("GameController - arrived at the customer with")) << log;
  EXPECT_EQ(Count(log, "Error - "), 0) << log;
}

// The first n entries of a list in the kitchen's summary (later rounds add to it).
nlohmann::json First(const nlohmann::json& list, size_t n) {
  nlohmann::json out = nlohmann::json::array();
  for (size_t i = 0; i < n && i < list.size(); ++i) out.push_back(list[i]);
  return out;
}

}  // namespace

TEST(Kitchen, AVipOrderIsMadeByHandBakedAndDelivered) {
  for (int seed : {1, 2}) {
    SCOPED_TRACE(seed);
    std::string log;
    auto s = RunKitchen("--order c3,ce --pizzas 1 --kitchen vip --autopilot --seconds 120 --seed " + std::to_string(seed),
                        log);
    ASSERT_TRUE(s.contains("kitchen")) << s.dump(2);
    const auto& k = s["kitchen"];
    EXPECT_EQ(First(k["reached"], 2), nlohmann::json::array({"PizzaPrep", "Oven"}));
    EXPECT_EQ(First(k["steps"], 3), nlohmann::json::array({"dough", "toppings", "oven"}));
    EXPECT_GE(k["accuracy"].get<float>(), 90.0f);
    // Dough, toppings and oven in that order, before the ride.
    size_t dough = log.find("Accuracy: "), ride = log.find("Game - ride 1");
    size_t oven = std::min({log.find("\nGreen\n"), log.find("\nOrange\n"), log.find("\nRed\n")});
    EXPECT_LT(dough, log.find("Increasing pizza score"));
    EXPECT_LT(log.find("Increasing pizza score"), oven);
    EXPECT_LT(oven, ride);
    ExpectDelivered(log);
  }
}

TEST(Kitchen, AnOrdinaryOrderGoesThroughTheQuickOvenAndItsWheel) {
  std::string log;
  auto s = RunKitchen("--order c3,ce --pizzas 3 --kitchen quick --autopilot --seconds 120 --seed 5", log);
  ASSERT_TRUE(s.contains("kitchen")) << s.dump(2);
  const auto& k = s["kitchen"];
  EXPECT_EQ(First(k["reached"], 1), nlohmann::json::array({"OvenQuick"}));
  EXPECT_EQ(First(k["steps"], 2), nlohmann::json::array({"quickOven", "wheel"}));
  // The wheel's landing is the order's score the receipt is paid on.
  size_t landed = log.find("Spinner - landed on ");
  ASSERT_NE(landed, std::string::npos) << log;
  std::string colour = log.substr(landed + 20, log.find('\n', landed) - landed - 20);
  const char* score = colour == "green" ? "score 1" : colour == "orange" ? "score 0.75" : "score 0.5";
  EXPECT_NE(log.find(score, landed), std::string::npos) << colour << "\n" << log;
  EXPECT_LT(log.find("Spinner - landed on"), log.find("Game - ride 1"));
  ExpectDelivered(log);
}

TEST(Kitchen, BadKitchenArgumentsEndWithOneLine) {
  for (const char* args : {"--headless --kitchen vip --frames 1", "--headless --order c3,ce --kitchen oven --frames 1",
                           "--headless --order c3,ce --kitchen --frames 1"}) {
    auto r = RunPizza(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(e2e::CountLines(r.err), 1) << args << ": " << r.err;
    EXPECT_NE(r.err.find("--kitchen"), std::string::npos) << r.err;
  }
}
