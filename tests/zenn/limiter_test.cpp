/*
 * A probe records the frame count from inside its update whenever a limiter lets its callback run,
 * and the lists are compared after a fixed run of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/limiter.h"

using Zenn::Limiter;

TEST(Limiter, RunsOnFramesThatAreMultiples) {
  testing_support::FrameDriver driver;
  std::vector<int64_t> fives, others, sevens;
  auto* probe = platform::GameObject::Create("probe")->AddComponent<testing_support::UpdateProbe>();
  probe->onUpdate = [&] {
    Limiter::DoEveryFiveFrames([&] { fives.push_back(platform::Time::frameCount()); });
    Limiter::DoEveryOtherFrame([&] { others.push_back(platform::Time::frameCount()); });
    Limiter::DoEveryXFrames(7, [&] { sevens.push_back(platform::Time::frameCount()); });
  };
  // Frames count from 1 here, so the even ones are 2 to 20, ten in all, and the last frame still
  // lands in sevens.
  driver.Frames(21);
  EXPECT_EQ(fives, (std::vector<int64_t>{5, 10, 15, 20}));
  EXPECT_EQ(others.size(), 10u);
  EXPECT_EQ(sevens, (std::vector<int64_t>{7, 14, 21}));
}

TEST(Limiter, ZeroFramesIsRefusedWithAMessage) {
  platform::LogCapture log;
  bool called = false;
  Limiter::DoEveryXFrames(0, [&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(log.lines().size(), 1u);
}
