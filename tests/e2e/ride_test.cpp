// Whole rides from the command line: the autopilot delivers an easy order, a scripted rider
// who never brakes rides off the end of an unfinished road and the ride starts again for the
// same order, a scripted keyboard pedals with Space and restarts with R, and bad ride
// arguments end with one clear line.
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
  return std::string(PIZZA_BUILD_DIR) + "/ride_test_" + std::to_string(::getpid()) + "_" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(Ride, TheAutopilotDeliversAnEasyOrder) {
  // The autopilot rides to the customer in one go, and its finger then answers the receipt,
  // which leads the run on from the ride (tests/e2e/receipt_test.cpp follows the payment).
  std::string save = TempPath("save-a"), log = TempPath("log-a.txt");
  // 20 s: the ride, the receipt and its continue, into the story scene that follows; left
  // longer, the autopilot goes on through the order board to the next orders.
  auto r = RunPizza("--headless --save-dir " + save + " --order c3,ce --pizzas 3 --autopilot --seconds 20 --log " + log +
                    " --summary -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string text = ReadFile(log);
  EXPECT_EQ(Count(text, "Game - ride 1 of order"), 1) << text;
  EXPECT_EQ(Count(text, "Game - ride 2 of order"), 0) << "the ride crashed: " << text;
  EXPECT_EQ(Count(text, "GameController - arrived at the customer with"), 1) << text;
  EXPECT_EQ(Count(text, "Error - "), 0) << text;
  EXPECT_NE(nlohmann::json::parse(r.out)["scene"], "Game");
  std::filesystem::remove(log);
  std::filesystem::remove_all(save);
}

TEST(Ride, RidingOffTheEndOfTheRoadCrashesAndRidesTheSameOrderAgain) {
  // No end section: the road stops after c3 and a rider who never lets go rides off it.
  std::string script = TempPath("hold.json"), log = TempPath("log.txt"), save = TempPath("save-b");
  std::ofstream(script) << R"({ "events": [ { "t": 0.2, "type": "down", "x": 0.5, "y": 0.2 } ] })";
  auto r = RunPizza("--headless --save-dir " + save + " --order c3 --pizzas 2 --input " + script +
                    " --seconds 40 --log " + log + " --summary -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string text = ReadFile(log);
  const std::string ride = " of order 0 (s0,c3, 2 pizzas, customer 0)";
  EXPECT_EQ(Count(text, "Game - ride 1" + ride), 1) << text;
  EXPECT_GE(Count(text, "Game - ride 2" + ride), 1) << text;
  // The sections were loaded once; the second ride found them ready.
  EXPECT_EQ(Count(text, "Finished loading sections"), 1) << text;
  auto s = nlohmann::json::parse(r.out);
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_EQ(s["ride"]["receiptShown"], false);
  std::filesystem::remove(script);
  std::filesystem::remove(log);
  std::filesystem::remove_all(save);
}

TEST(Ride, AScriptedKeyboardPedalsWithSpaceAndRestartsWithR) {
  struct Case {
    const char* name;
    const char* events;
    bool pedals, restarts;
  };
  const Case cases[] = {
      {"nothing", R"([])", false, false},
      {"space", R"([ { "t": 0.2, "type": "keydown", "key": "space" }, { "t": 4.5, "type": "keyup", "key": "space" } ])",
       true, false},
      {"space then r",
       R"([ { "t": 0.2, "type": "keydown", "key": "space" }, { "t": 4.5, "type": "keyup", "key": "space" },
            { "t": 5.0, "type": "key", "key": "r" } ])",
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = TempPath("keys.json"), log = TempPath("log-keys.txt"), save = TempPath("save-keys");
    std::ofstream(script) << "{ \"events\": " << c.events << " }";
    auto r = RunPizza("--headless --save-dir " + save + " --order c3,ce --pizzas 2 --input " + script +
                      " --seconds 5.8 --log " + log + " --summary -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string text = ReadFile(log);
    EXPECT_EQ(Count(text, "Game - ride 1 of order"), 1) << text;
    EXPECT_EQ(Count(text, "Game - ride 2 of order"), c.restarts ? 1 : 0) << text;
    const float x = nlohmann::json::parse(r.out)["ride"]["riderX"].get<float>();
    if (c.restarts) EXPECT_LT(x, 2.0f) << "back at the start";
    else if (c.pedals) EXPECT_GT(x, 8.0f);
    else EXPECT_LT(x, 1.0f) << "nobody pedalled";
    std::filesystem::remove(script);
    std::filesystem::remove(log);
    std::filesystem::remove_all(save);
  }
}

TEST(Ride, ABadKeyInAnInputScriptEndsWithOneLine) {
  const char* cases[] = {
      R"([ { "t": 1, "type": "keydown" } ])",                      // nothing to hold
      R"([ { "t": 1, "type": "keyup", "key": "hyperspace" } ])",   // no such key
      R"([ { "t": 1, "type": "key", "key": 7 } ])",                // not a name
      R"([ { "t": 1, "type": "tap", "key": "space" } ])",          // a tap has no key
  };
  std::string script = TempPath("bad-keys.json");
  for (const char* events : cases) {
    std::ofstream(script) << "{ \"events\": " << events << " }";
    auto r = RunPizza("--headless --frames 1 --input " + script);
    EXPECT_EQ(r.exitCode, 2) << events;
    EXPECT_EQ(e2e::CountLines(r.err), 1) << events << ": " << r.err;
    EXPECT_NE(r.err.find("\"key\""), std::string::npos) << r.err;
  }
  std::filesystem::remove(script);
}

TEST(Ride, BadRideArgumentsEndWithOneLine) {
  const char* cases[] = {
      "--headless --order c3,,ce --frames 1",
      "--headless --order c3,nowhere --frames 1",
      "--headless --order s0,c3 --frames 1",
      "--headless --order c3,ce --pizzas 12 --frames 1",
      "--headless --pizzas 3 --frames 1",
  };
  std::string save = TempPath("save-c");
  for (const char* args : cases) {
    auto r = RunPizza(std::string(args) + " --save-dir " + save);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(e2e::CountLines(r.err), 1) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("pizza: ", 0), 0u) << r.err;
  }
  std::filesystem::remove_all(save);
}

// A ridden section whose file is broken is said to be broken (with why), not missing.
TEST(Ride, ABrokenSectionIsSaidToBeBroken) {
  namespace fs = std::filesystem;
  fs::path content = TempPath("content");
  fs::remove_all(content);
  fs::copy(fs::path(PIZZA_BUILD_DIR) / ".." / "content", content, fs::copy_options::recursive);
  auto edit = [&](const std::string& id, auto change) {
    auto j = nlohmann::json::parse(ReadFile((content / "sections" / (id + ".json")).string()));
    change(j);
    std::ofstream((content / "sections" / (id + ".json")).string()) << j.dump();
  };
  edit("c1", [](nlohmann::json& j) { j["difficulty"] = "bogus"; });                    // the record
  edit("c2", [](nlohmann::json& j) { j["template"]["path"][1] = {-5, 0}; });         // the road
  struct Case {
    const char* order;
    const char* says;
  };
  const Case cases[] = {
      {"c1,ce", "level section \"c1\" is broken: unknown difficulty \"bogus\""},
      {"c2,ce", "level section \"c2\" is broken: the road turns back"},
  };
  std::string save = TempPath("save-d");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    auto r = RunPizza(std::string("--headless --frames 1 --order ") + c.order + " --save-dir " + save,
                      "SDL_AUDIODRIVER=dummy PIZZA_CONTENT='" + content.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("pizza: --order: " + std::string(c.says)), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no level section"), std::string::npos) << r.err;
  }
  fs::remove_all(content);
  fs::remove_all(save);
}
