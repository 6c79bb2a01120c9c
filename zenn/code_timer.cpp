/*
 * Measures elapsed time on a steady clock and logs it. CodeTimer keeps one shared Stopwatch, which
 * Start replaces and the printing methods stop and read.
 */
#include "zenn/code_timer.h"

#include <string>

#include "platform/core/debug.h"

namespace Zenn {
namespace {
void Print(std::string_view label, const std::string& figure) {
  platform::Debug::Log(label.empty() ? figure : std::string(label) + ": " + figure);
}
}  // namespace

CodeTimer::Stopwatch CodeTimer::stopwatch;

void CodeTimer::Stopwatch::Start() {
  // Moving start_ during a run would lose the time measured so far.
  if (running_) return;
  start_ = Clock::now();
  running_ = true;
}

void CodeTimer::Stopwatch::Stop() {
  if (!running_) return;
  // Adds rather than assigns, so several runs of one stopwatch accumulate.
  elapsed_ += Clock::now() - start_;
  running_ = false;
}

int64_t CodeTimer::Stopwatch::ElapsedTicks() const {
  // Includes the unfinished run, so reading does not require stopping.
  auto total = elapsed_ + (running_ ? Clock::now() - start_ : Clock::duration{});
  return std::chrono::duration_cast<std::chrono::nanoseconds>(total).count();
}

// Rounds down: 1,999,999 ticks give 1.
int64_t CodeTimer::Stopwatch::ElapsedMilliseconds() const { return ElapsedTicks() / 1000000; }

void CodeTimer::Start() {
  stopwatch = Stopwatch{};
  stopwatch.Start();
}

void CodeTimer::StopAndPrintTicks(std::string_view label) {
  // Stopping twice is harmless, so both figures can be printed after one Start.
  stopwatch.Stop();
  Print(label, std::to_string(stopwatch.ElapsedTicks()) + " ticks");
}

void CodeTimer::StopAndPrintMilliseconds(std::string_view label) {
  stopwatch.Stop();
  Print(label, std::to_string(stopwatch.ElapsedMilliseconds()) + "ms");
}

}  // namespace Zenn
