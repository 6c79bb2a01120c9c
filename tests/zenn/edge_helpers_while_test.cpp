#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "zenn/edge_helpers_timed.h"

namespace EH = Zenn::EdgeHelpers;

TEST(EdgeHelpersWhile, ACapReachedIsWarnedAboutAndAConditionThatEndsIsNot) {
  const std::string warning = "While loop ended early to prevent crashing - consider changing your code!";
  struct Case {
    int maxCount, stopAfter, calls;
    bool warned;
  } cases[] = {
      {3, 1000, 3, true},  // always true: all three rounds, then the warning
      {3, 2, 2, false},    // the condition turned false first
      {3, 3, 3, true},     // ran all rounds: the cap was reached, so it warns
      {0, 1000, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxCount * 10000 + c.stopAfter);
    platform::LogCapture log;
    int calls = 0;
    EH::While(c.maxCount, [&] { return calls < c.stopAfter; }, [&] { ++calls; });
    EXPECT_EQ(calls, c.calls);
    if (c.warned) {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
      EXPECT_EQ(log.lines()[0].text, warning);
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}
