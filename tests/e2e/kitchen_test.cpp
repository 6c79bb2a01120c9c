// Whole kitchen runs from the command line: a VIP order made by hand (dough, toppings, oven)
// and an ordinary one through the quick oven and its wheel, each ridden to the customer by
// the autopilot; and bad kitchen arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_pizza.h"

using e2e::RunPizza;

namespace {

std::string TempPath(const std::string& name) {
  return std::string(PIZZA_BUILD_DIR) + "/kitchen_test_" + std::to_string(::getpid()) + "_" + name;
}

nlohmann::json RunKitchen(const std::string& args) {
  std::string save = TempPath("save");
  auto r = RunPizza("--headless --save-dir " + save + " --reset-save " + args + " --summary -");
  std::filesystem::remove_all(save);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

}  // namespace

TEST(Kitchen, AVipOrderIsMadeByHandBakedAndDelivered) {
  for (int seed : {1, 2}) {
    SCOPED_TRACE(seed);
    auto s = RunKitchen("--order c3,ce --pizzas 1 --kitchen vip --autopilot --seconds 120 --seed " + std::to_string(seed));
    ASSERT_TRUE(s.contains("kitchen")) << s.dump(2);
    const auto& k = s["kitchen"];
    EXPECT_EQ(k["reached"], nlohmann::json::array({"PizzaPrep", "Oven"}));
    EXPECT_EQ(k["steps"], nlohmann::json::array({"dough", "toppings", "oven"}));
    // A good dough (0.33..0.5), two toppings (0.2) and a bake: a fair score, never more than 1.
    EXPECT_GT(k["pizzaScore"].get<float>(), 0.6f);
    EXPECT_LE(k["pizzaScore"].get<float>(), 1.0f + 1e-4f);
    EXPECT_GE(k["accuracy"].get<float>(), 90.0f);
    EXPECT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["ride"]["receiptShown"], true) << s.dump(2);
  }
}

TEST(Kitchen, AnOrdinaryOrderGoesThroughTheQuickOvenAndItsWheel) {
  auto s = RunKitchen("--order c3,ce --pizzas 3 --kitchen quick --autopilot --seconds 120 --seed 5");
  ASSERT_TRUE(s.contains("kitchen")) << s.dump(2);
  const auto& k = s["kitchen"];
  EXPECT_EQ(k["reached"], nlohmann::json::array({"OvenQuick"}));
  EXPECT_EQ(k["steps"], nlohmann::json::array({"quickOven", "wheel"}));
  std::string wheel = k["wheel"];
  float score = wheel == "green" ? 1.0f : wheel == "orange" ? 0.75f : 0.5f;
  EXPECT_FLOAT_EQ(k["pizzaScore"].get<float>(), score);
  EXPECT_EQ(k["burnt"], false);
  EXPECT_EQ(s["ride"]["receiptShown"], true) << s.dump(2);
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
