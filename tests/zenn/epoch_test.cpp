/*
 * Checks the conversion of Unix time to second and day counts, first with fixed inputs and then
 * against the live clock.
 */
#include <gtest/gtest.h>

#include "zenn/epoch.h"

using Zenn::Epoch;

TEST(Epoch, TheCountsStartAtTheirOffsets) {
  struct Case {
    int64_t unix;
    int32_t seconds2020, days2020;
  } cases[] = {
      {1261440000, 0, 0},                         // 2009-12-22 00:00 UTC
      {1261440000 + 86400 * 3 + 5, 86400 * 3 + 5, 3},
      {1261440000 - 86401, -86401, -1},           // truncated toward zero, not floored
      {1577836800, 316396800, 3662},              // 2020-01-01 00:00 UTC
      {(int64_t{1} << 32) + 1261440000 + 7, 7, 0},  // only the low 32 bits count
  };
  // The zero point is 1261440000, not the start of 2020: 1577836800 - 1261440000 = 316396800 s,
  // and divided by 86400 that is 3662 days.
  for (const auto& c : cases) {
    EXPECT_EQ(Epoch::SecondsSince2020At(c.unix), c.seconds2020) << c.unix;
    EXPECT_EQ(Epoch::DaysSince2020At(c.unix), c.days2020) << c.unix;
  }
}

TEST(Epoch, LivePropertiesAgree) {
  int64_t unix = Epoch::secondsSince1980();
  int32_t s = Epoch::secondsSince2020();
  EXPECT_GT(unix, 1700000000);  // after 2023
  EXPECT_LE(s - Epoch::SecondsSince2020At(unix), 1);  // the clock may tick between the calls
  EXPECT_GE(s - Epoch::SecondsSince2020At(unix), 0);
  int32_t d = Epoch::daysSince2020();
  // The day may turn between the two reads, so a difference of one is allowed.
  EXPECT_LE(std::abs(d - s / 86400), 1);
}
