#include <gtest/gtest.h>

#include "platform/core/debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Keep test output readable; tests that care capture the log themselves.
  platform::Debug::SetTerminalEcho(std::getenv("PIZZA_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
