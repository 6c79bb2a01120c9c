/*
 * Each helper runs its callable at once or not at all. Nothing is kept between calls: the shared
 * frame counter alone decides, so callers with the same interval act on the same frame.
 */
#pragma once
// Frame-count throttles: call every frame, the action runs on frames whose number (frames
// since start) is a multiple of x.
#include <cstdint>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/time.h"

namespace Zenn {

struct Limiter {
  template <typename Action>
  static void DoEveryXFrames(int64_t x, Action&& action) {
    // Checked before the modulo, because x = 0 would divide by zero.
    if (x < 1) {
      platform::Debug::LogError("Error - Limiter.DoEveryXFrames - x must be at least 1, got " + std::to_string(x));
      return;
    }
    // With x = 5 this runs on frames 0, 5 and 10; a turn missed on frame 10 is not made up before
    // 15.
    if (platform::Time::frameCount() % x == 0) action();
  }
  template <typename Action>
  static void DoEveryOtherFrame(Action&& action) { DoEveryXFrames(2, action); }
  template <typename Action>
  static void DoEveryFiveFrames(Action&& action) { DoEveryXFrames(5, action); }
  template <typename Action>
  static void DoEveryTenFrames(Action&& action) { DoEveryXFrames(10, action); }
  template <typename Action>
  static void DoEveryTwentyFrames(Action&& action) { DoEveryXFrames(20, action); }
  template <typename Action>
  static void DoEveryFiftyFrames(Action&& action) { DoEveryXFrames(50, action); }
  template <typename Action>
  static void DoEveryHundredFrames(Action&& action) { DoEveryXFrames(100, action); }
};

}  // namespace Zenn
