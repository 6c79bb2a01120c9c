#pragma once
// A stopwatch for timing a piece of code by hand: Start(), then StopAndPrint...().
// One tick is one nanosecond.
#include <chrono>
#include <cstdint>
#include <string_view>

namespace Zenn {

class CodeTimer {
 public:
  class Stopwatch {
   public:
    using Clock = std::chrono::steady_clock;
    void Start();
    void Stop();
    bool running() const { return running_; }
    int64_t ElapsedTicks() const;         // nanoseconds
    int64_t ElapsedMilliseconds() const;  // whole milliseconds

   private:
    Clock::time_point start_{};
    Clock::duration elapsed_{};
    bool running_ = false;
  };

  static Stopwatch stopwatch;

  // A fresh stopwatch, started.
  static void Start();
  // Stops and logs "label: N ticks" (just "N ticks" without a label).
  static void StopAndPrintTicks(std::string_view label = "");
  // Stops and logs "label: Nms" (just "Nms" without a label).
  static void StopAndPrintMilliseconds(std::string_view label = "");
};

}  // namespace Zenn
