/*
 * Checks that queued taps and flicks reach the game's input as presses, moves and releases in the
 * right frames. Each test fixes the frame length through its driver, clears the finger, whose
 * state is static and shared between tests, and queues a gesture. Watch then steps the frames and
 * notes what the input reported.
 */
#include "game/autoplay/auto_finger.h"

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "support/frame_driver.h"

namespace {

using game::AutoFinger;
using platform::Input;

struct Seen {
  // Frame numbers count from 0 within one Watch call; -1 means the event was not seen.
  int downFrame = -1, upFrame = -1, moves = 0;
  glm::vec2 downAt{0}, upAt{0};
};

// Runs frames and records what the game's input saw in each.
Seen Watch(testing_support::FrameDriver& driver, int frames) {
  Seen seen;
  glm::vec2 last = Input::mousePosition();
  for (int f = 0; f < frames; ++f) {
    driver.Frame();
    if (Input::GetMouseButtonDown()) seen.downFrame = f, seen.downAt = Input::mousePosition();
    if (Input::GetMouseButtonUp()) seen.upFrame = f, seen.upAt = Input::mousePosition();
    // The press frame is left out, so the pointer's jump to the start point is not counted as a
    // move.
    if (Input::GetMouseButton() && !Input::GetMouseButtonDown() && Input::mousePosition() != last) ++seen.moves;
    last = Input::mousePosition();
  }
  return seen;
}

TEST(AutoFinger, ATapPressesAfterItsDelayAndReleasesInALaterFrameAtTheSamePoint) {
  testing_support::FrameDriver driver(0.1f);
  AutoFinger::Clear();
  AutoFinger::TapAt({100, 200}, 0.45f);
  EXPECT_FALSE(AutoFinger::idle());
  Seen s = Watch(driver, 10);
  EXPECT_EQ(s.downFrame, 4);  // 0.5 s of frames have passed the 0.45 s delay
  EXPECT_EQ(s.upFrame, 5);
  EXPECT_EQ(s.downAt, glm::vec2(100, 200));
  EXPECT_EQ(s.upAt, glm::vec2(100, 200));
  EXPECT_TRUE(AutoFinger::idle());
}

TEST(AutoFinger, AGestureQueuedAfterIdleTimeStillWaitsItsWholeDelay) {
  testing_support::FrameDriver driver(0.1f);
  AutoFinger::Clear();
  driver.Frames(20);  // two idle seconds must not count towards the next delay
  AutoFinger::TapAt({100, 200}, 0.45f);
  Seen s = Watch(driver, 10);
  EXPECT_EQ(s.downFrame, 4);
}

TEST(AutoFinger, AFlickDragsFromItsStartToItsEndAndClearLiftsAHeldFinger) {
  testing_support::FrameDriver driver(0.05f);
  AutoFinger::Clear();
  AutoFinger::Flick({10, 10}, {50, 90}, 0.2f, 0.0f);
  Seen s = Watch(driver, 12);
  EXPECT_EQ(s.downAt, glm::vec2(10, 10));
  EXPECT_EQ(s.upAt, glm::vec2(50, 90));
  EXPECT_GE(s.moves, 3);
  EXPECT_LT(s.downFrame, s.upFrame);

  // Three frames cover 0.15 s of a 5 s drag, so the finger is still down when Clear is called; the
  // release is checked one frame later.
  AutoFinger::Flick({0, 0}, {10, 10}, 5.0f, 0.0f);
  driver.Frames(3);
  EXPECT_TRUE(Input::GetMouseButton());
  AutoFinger::Clear();
  driver.Frame();
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_TRUE(AutoFinger::idle());
}

}  // namespace
