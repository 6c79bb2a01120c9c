#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_pizza.h"

using e2e::RunPizza;

TEST(CommandLine, HeadlessRunPrintsASummary) {
  auto r = RunPizza("--headless --scene Sandbox --seconds 5 --summary - --seed 7");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = nlohmann::json::parse(r.out);
  EXPECT_EQ(s["scene"], "Sandbox");
  EXPECT_EQ(s["frames"], 300);
  EXPECT_NEAR(s["unscaledTime"].get<double>(), 5.0, 1e-3);
  // The sandbox stands time still for one real second.
  EXPECT_NEAR(s["gameTime"].get<double>(), 4.0, 0.05);
  EXPECT_TRUE(s["profile"].is_object());
}

TEST(CommandLine, BadArgumentsEndWithOneLineAndExitCode2) {
  const char* cases[] = {
      "--bogus",
      "--frames",
      "--frames -3",
      "--dt 0",
      "--seconds soon",
      "--seed -1",
      "--scene Nowhere --headless",
      "--save-dir /proc/not-here --headless --frames 1",
      "--input /no/such/file.json --headless --frames 1",
      "--log /proc/nope/log.txt --headless --frames 1",
      "--frames 3 --seconds 1",
      // Values checked as the program uses them: 1e-300 and 1e-40 are 0 as a float step.
      "--dt 1e-300 --headless --frames 1",
      "--dt 1e-40 --headless --frames 1",
      // Only regular files are read, and within a size limit.
      "--input /dev/full --headless --frames 1",
      "--input /dev/zero --headless --frames 1",
      "--input / --headless --frames 1",
      // Control characters in an echoed value are quoted, so the message stays one line.
      "--scene 'Sandbox\n' --headless",
      "'--bad\nline'",
      "--order 'c1\n,ce' --headless --frames 1",
      "--seed '1\r2'",
      "--money lots",
      "--money -5",
      "--money nan",
      "--money 1e12",
      "--money",
  };
  for (const char* args : cases) {
    auto r = RunPizza(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(e2e::CountLines(r.err), 1) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("pizza: ", 0), 0u) << r.err;
  }
}

TEST(CommandLine, VersionAndHelp) {
  auto v = RunPizza("--version");
  EXPECT_EQ(v.exitCode, 0);
  EXPECT_EQ(v.out.rfind("pizza ", 0), 0u);
  auto h = RunPizza("--help");
  EXPECT_EQ(h.exitCode, 0);
  EXPECT_NE(h.out.find("--headless"), std::string::npos);
}
