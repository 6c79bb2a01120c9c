/*
 * Checks the text the code timer logs, in milliseconds and in ticks, with and without a label, and
 * that a stopped watch no longer advances. Both tests work on the one static stopwatch, so every
 * measurement begins with Start() and two can't overlap.
 */
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "platform/core/debug.h"
#include "zenn/code_timer.h"

using Zenn::CodeTimer;

TEST(CodeTimer, PrintsTheFigureAfterAnOptionalLabel) {
  platform::LogCapture log;
  CodeTimer::Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  CodeTimer::StopAndPrintMilliseconds("");
  CodeTimer::Start();
  CodeTimer::StopAndPrintMilliseconds("layout");
  CodeTimer::Start();
  CodeTimer::StopAndPrintTicks();
  CodeTimer::Start();
  CodeTimer::StopAndPrintTicks("bake");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(std::regex_match(log.lines()[0].text, std::regex("[0-9]+ms"))) << log.lines()[0].text;
  // stoi stops at the "m" of "ms". Only a lower bound is tested, since sleep_for may oversleep.
  EXPECT_GE(std::stoi(log.lines()[0].text), 3);
  EXPECT_TRUE(std::regex_match(log.lines()[1].text, std::regex("layout: [0-9]+ms"))) << log.lines()[1].text;
  EXPECT_TRUE(std::regex_match(log.lines()[2].text, std::regex("[0-9]+ ticks"))) << log.lines()[2].text;
  EXPECT_TRUE(std::regex_match(log.lines()[3].text, std::regex("bake: [0-9]+ ticks"))) << log.lines()[3].text;
}

TEST(CodeTimer, AStoppedWatchHoldsItsTime) {
  CodeTimer::Start();
  // Long enough that a fresh watch read at once is shorter even on a busy machine.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  CodeTimer::stopwatch.Stop();
  int64_t ticks = CodeTimer::stopwatch.ElapsedTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(CodeTimer::stopwatch.ElapsedTicks(), ticks);
  // 200 ms is 200,000,000 ns, so this bound takes a tick as one nanosecond.
  EXPECT_GE(ticks, 200000000);
  CodeTimer::Start();  // a fresh watch
  EXPECT_LT(CodeTimer::stopwatch.ElapsedTicks(), ticks);
}
