// Background work and its main-thread follow-up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/frame_driver.h"
#include "zenn/threads.h"

using platform::Time;
using testing_support::FrameDriver;
using namespace std::chrono_literals;

namespace {

// Log lines from any thread (LogCapture is for the main thread only).
class ThreadSafeLog {
 public:
  ThreadSafeLog() : state_(std::make_shared<State>()) {
    auto state = state_;
    sink_ = platform::Debug::AddSink([state](const platform::LogLine& l) {
      std::lock_guard lock(state->mutex);
      state->lines.push_back(l);
    });
  }
  ~ThreadSafeLog() { platform::Debug::RemoveSink(sink_); }
  int Count(const std::string& fragment) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (auto& l : state_->lines)
      if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<platform::LogLine> lines;
  };
  std::shared_ptr<State> state_;
  int sink_ = 0;
};

// Runs frames (with a short real pause each) until done() or the deadline (generous: it only
// bounds a failing run, and a busy machine may take long to schedule a thread).
template <typename Done>
bool FramesUntil(FrameDriver& d, Done done, std::chrono::milliseconds limit = 60000ms) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    d.Frame();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace

TEST(Threads, ThenRunsOnTheMainThreadInAFrameAfterTheWorkReturned) {
  FrameDriver d(0.25f);
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> release{false};
  std::atomic<bool> returned{false};
  std::thread::id workThread;
  std::vector<int> result;  // written by the work, read by then: published by the flag
  int64_t releasedInFrame = -1, thenFrame = -1;
  bool thenOnMain = false, sawResult = false, returnedBeforeThen = false;

  Zenn::Threads::Start(
      [&] {
        workThread = std::this_thread::get_id();
        while (!release.load()) std::this_thread::sleep_for(1ms);
        result.assign(1000, 7);
        returned.store(true);
      },
      [&] {
        thenFrame = Time::frameCount();
        thenOnMain = std::this_thread::get_id() == mainThread;
        returnedBeforeThen = returned.load();
        sawResult = result.size() == 1000 && result.back() == 7;
      });

  d.Frames(10);  // the work is held: then must not run
  EXPECT_EQ(thenFrame, -1);
  release.store(true);
  releasedInFrame = Time::frameCount();
  ASSERT_TRUE(FramesUntil(d, [&] { return thenFrame >= 0; }));
  EXPECT_GT(thenFrame, releasedInFrame);
  EXPECT_TRUE(thenOnMain);
  EXPECT_TRUE(returnedBeforeThen);
  EXPECT_TRUE(sawResult);
  EXPECT_NE(workThread, mainThread);
}

TEST(Threads, WithoutThenTheWorkStillRuns) {
  FrameDriver d(0.25f);
  std::atomic<bool> ran{false};
  Zenn::Threads::Start([&] { ran.store(true); });
  auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!ran.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(ran.load());
  EXPECT_EQ(platform::RoutineScheduler::RunningCount(), 0);  // nothing waits on the main thread
}

TEST(Threads, ThrowingWorkIsLoggedAndThenNeverRuns) {
  FrameDriver d(0.25f);
  ThreadSafeLog log;
  bool thenCalled = false;
  Zenn::Threads::Start([] { throw std::runtime_error("disk on fire"); }, [&] { thenCalled = true; });
  ASSERT_TRUE(FramesUntil(d, [&] { return log.Count("disk on fire") > 0; }));
  // The main-thread chain gives up instead of polling for ever.
  EXPECT_TRUE(FramesUntil(d, [] { return platform::RoutineScheduler::RunningCount() == 0; }));
  d.Frames(5);
  EXPECT_FALSE(thenCalled);
  EXPECT_EQ(log.Count("disk on fire"), 1);
}
