// Whole kitchen runs from the command line: a VIP order made by hand (dough, toppings, oven)
// and an ordinary one through the quick oven and its wheel, each ridden to the customer by
// the autopilot; and bad kitchen arguments.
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

// The ride after the kitchen: ridden once without a crash to the customer, whose receipt
// then leads the run on.
void ExpectDelivered(const std::string& log) {
  EXPECT_EQ(Count(log, "Game - ride 1 of order"), 1) << log;
  EXPECT_EQ(Count(log, "Game - ride 2 of order"), 0) << "the ride crashed: " << log;
  EXPECT_EQ(Count(log, "GameController - arrived at the customer with"), 1) << log;
  EXPECT_EQ(Count(log, "Error - "), 0) << log;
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
    EXPECT_EQ(k["reached"], nlohmann::json::array({"PizzaPrep", "Oven"}));
    EXPECT_EQ(k["steps"], nlohmann::json::array({"dough", "toppings", "oven"}));
    // A good dough (0.33..0.5), two toppings (0.2) and a bake: a fair score, never more than 1.
    EXPECT_GT(k["pizzaScore"].get<float>(), 0.6f);
    EXPECT_LE(k["pizzaScore"].get<float>(), 1.0f + 1e-4f);
    EXPECT_GE(k["accuracy"].get<float>(), 90.0f);
    // Dough, toppings and oven in that order, before the ride.
    size_t dough = log.find("Accuracy: "), oven = log.find("Green"), ride = log.find("Game - ride 1");
    if (oven == std::string::npos) oven = std::min(log.find("Orange"), log.find("Red"));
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
  EXPECT_EQ(k["reached"], nlohmann::json::array({"OvenQuick"}));
  EXPECT_EQ(k["steps"], nlohmann::json::array({"quickOven", "wheel"}));
  std::string wheel = k["wheel"];
  float score = wheel == "green" ? 1.0f : wheel == "orange" ? 0.75f : 0.5f;
  EXPECT_FLOAT_EQ(k["pizzaScore"].get<float>(), score);
  EXPECT_EQ(k["burnt"], false);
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
