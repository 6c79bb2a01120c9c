#include <gtest/gtest.h>

#include "support/frame_driver.h"

using namespace platform;
using testing_support::FrameDriver;

TEST(Core, Builds) {
  FrameDriver d;
  d.Frame();
}
