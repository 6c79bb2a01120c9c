// When each kind of suspension resumes, depending on where in the frame it was awaited.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "support/frame_driver.h"

using namespace platform;
using testing_support::FrameDriver;
using testing_support::UpdateProbe;

namespace {

// Starts coroutines from chosen points of a frame and checks the exact frame numbers in which they
// resume. The routines append Time::frameCount() to a shared Trace after each wait, and probe
// components supply the hooks from which they are started. The tests drive frames by hand and
// compare the whole list, so a missing, early or extra resume fails.
struct Trace {
  std::vector<int64_t> resumedIn;  // frame numbers
};

// Taking the trace by value gives the coroutine its own share of it while suspended.
Routine AwaitNextFrame(std::shared_ptr<Trace> t) {
  co_await NextFrame{};
  t->resumedIn.push_back(Time::frameCount());
}

Routine AwaitEndOfFrame(std::shared_ptr<Trace> t) {
  co_await EndOfFrame{};
  t->resumedIn.push_back(Time::frameCount());
}

// The second wait is made while the first is being resumed, yet must last until the following
// frame: {3, 4}, not {3, 3}.
Routine AwaitNextFrameTwice(std::shared_ptr<Trace> t) {
  co_await NextFrame{};
  t->resumedIn.push_back(Time::frameCount());
  co_await NextFrame{};
  t->resumedIn.push_back(Time::frameCount());
}

class FixedProbe : public Component {
 public:
  std::function<void()> onFixedUpdate;
  void FixedUpdate() override {
    if (onFixedUpdate) onFixedUpdate();
  }
};

}  // namespace

// A NextFrame wait always resumes in a later frame, wherever in the frame it was made;
// an EndOfFrame wait resumes at the end of the same frame unless that point is running.
TEST(RoutineScheduler, NextFrameAlwaysResumesInALaterFrame) {
  struct Case {
    const char* name;
    bool endOfFrame;  // which suspension
    const char* where;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"NextFrame from Update", false, "update", {3}},
      {"NextFrame from a fixed step", false, "fixed", {3}},
      {"NextFrame from LateUpdate", false, "late", {3}},
      {"NextFrame from between frames", false, "between", {3}},
      {"NextFrame twice from Update", false, "update-twice", {3, 4}},
      {"EndOfFrame from Update: same frame", true, "update", {2}},
      {"EndOfFrame from a fixed step: same frame", true, "fixed", {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver d(0.25f);
    auto* host = GameObject::Create("Host");
    auto* probe = host->AddComponent<UpdateProbe>();
    auto* fixed = host->AddComponent<FixedProbe>();
    auto trace = std::make_shared<Trace>();
    bool started = false;
    // A std::string makes the == tests below compare text, not pointers.
    std::string where = c.where;
    auto start = [&] {
      // Calls in frame 1 are ignored, and the flag admits one start in frame 2, since a frame can
      // hold several fixed steps.
      if (started || Time::frameCount() != 2) return;
      started = true;
      if (where == "update-twice") host->StartCoroutine(AwaitNextFrameTwice(trace));
      else if (c.endOfFrame) host->StartCoroutine(AwaitEndOfFrame(trace));
      else host->StartCoroutine(AwaitNextFrame(trace));
    };
    if (where == "update" || where == "update-twice") probe->onUpdate = start;
    if (where == "late") probe->onLateUpdate = start;
    if (where == "fixed") fixed->onFixedUpdate = start;
    d.Frame();
    if (where == "between") {
      host->StartCoroutine(AwaitNextFrame(trace));  // after frame 1: resumes in frame 2
      d.Frames(4);
      EXPECT_EQ(trace->resumedIn, (std::vector<int64_t>{2}));
      continue;
    }
    // Runs frames 2 to 5, past the last expected resume in frame 4, so an extra one would show.
    d.Frames(4);
    EXPECT_EQ(trace->resumedIn, c.expected);
  }
}

TEST(RoutineScheduler, WaitingCountIncludesRoutinesDueThisFrame) {
  FrameDriver d(0.25f);
  auto* host = GameObject::Create("Host");
  auto trace = std::make_shared<Trace>();
  host->StartCoroutine(AwaitNextFrameTwice(trace));
  // StartCoroutine has already run the routine to its first co_await, so the wait counts before
  // any frame.
  EXPECT_EQ(RoutineScheduler::WaitingCount(RoutinePhase::NextFrame), 1);
  d.Frame();
  // Still 1: frame 1 ended the first wait and the resumed routine queued its second.
  EXPECT_EQ(RoutineScheduler::WaitingCount(RoutinePhase::NextFrame), 1);
  d.Frame();
  EXPECT_EQ(RoutineScheduler::WaitingCount(RoutinePhase::NextFrame), 0);
  EXPECT_EQ(trace->resumedIn, (std::vector<int64_t>{1, 2}));
}

TEST(RoutineScheduler, DestroyedHostDropsRoutinesDueThisFrame) {
  FrameDriver d(0.25f);
  auto* host = GameObject::Create("Host");
  auto trace = std::make_shared<Trace>();
  host->StartCoroutine(AwaitNextFrame(trace));
  // The host goes while its routine's wait is already queued for frame 1.
  GameObject::DestroyImmediate(host);
  d.Frames(2);
  EXPECT_TRUE(trace->resumedIn.empty());
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}
