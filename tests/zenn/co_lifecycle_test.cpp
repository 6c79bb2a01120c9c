// Stopping, failing, hosting and owning routine chains. dt is 0.25 s; chains are built
// during the per-frame updates of frame N.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/frame_driver.h"
#include "zenn/co.h"
#include "zenn_test_frame_log.h"

using namespace zenn_test;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using platform::Time;
using testing_support::FrameDriver;
using Zenn::Co;

namespace {

constexpr int64_t N = 2;
using Events = std::vector<Event>;
// Matched whole, colour tags included, so a change to the wording of the message has to be made
// here too.
const std::string kYellowPrefix = "<color=#ffff55>Co.Animate - stopped animation due to error: </color>";

}  // namespace

// Each case builds a chain in the update of frame N, hangs a "next" step on it and stops it in
// stopFrame. "next" is in none of the expected lists, so a queued step that still began would show
// up as an extra event.
TEST(CoStop, NoQueuedStepBeginsAndTheCurrentOneEnds) {
  struct Case {
    const char* name;
    std::function<Co::RoutinePtr(Recorder&)> build;
    int64_t stopFrame;
    Events expected;
  };
  const Case cases[] = {
      {"built and stopped in the same frame: nothing runs",
       [](Recorder& r) { return Co::Animate(1, [&r](float) { r.Add("f"); }); }, N, {}},
      {"during Animate: no further call",
       [](Recorder& r) { return Co::Animate(1, [&r](float) { r.Add("f"); }); }, N + 1,
       {{"f", N, Point::EndOfFrame}}},
      {"during AnimateFixed: no further call",
       [](Recorder& r) {
         // Without this a physics step could fall before the stop and add a second "f" to the
         // expected one.
         Time::SetFixedDeltaTime(1);  // the next physics step comes in frame N+2, after the stop
         return Co::AnimateFixed(10, [&r](float) { r.Add("f"); });
       },
       N + 1, {{"f", N, Point::EndOfFrame}}},
      {"during Wait: it runs out and nothing follows", [](Recorder&) { return Co::Wait(0.5f); }, N + 1, {}},
      {"during WaitForFrames", [](Recorder&) { return Co::WaitForFrames(2); }, N + 1, {}},
      {"during WaitUntilEndOfFrame", [](Recorder&) { return Co::WaitUntilEndOfFrame(); }, N + 1, {}},
      {"during DoUntil", [](Recorder& r) { return Co::DoUntil([] { return false; }, r.Note("f")); }, N + 1,
       {{"f", N, Point::EndOfFrame}}},
      {"during DoForDuration", [](Recorder& r) { return Co::DoForDuration(10, r.Note("f")); }, N + 1,
       {{"f", N, Point::EndOfFrame}}},
      {"during FrameByFrame",
       [](Recorder& r) { return Co::WaitForFrames(0)->FrameByFrame(10, [&r](int) { r.Add("f"); }); }, N + 1,
       {{"f", N, Point::EndOfFrame}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver d(0.25f);
    FramePoints points;
    Recorder rec;
    Co::RoutinePtr r;
    points.onUpdate = [&] {
      // Building comes before the stop check because the first case does both in one update. The
      // chain's first step runs only at the end of the frame, so that stop still comes in time.
      if (Frame() == N) r = c.build(rec)->Then(rec.Note("next"));
      if (Frame() == c.stopFrame) r->Stop();
    };
    // Goes on well past the stop: the 0.5 s wait needs two frames to run out, and a step wrongly
    // started after it would be recorded here.
    d.Frames(N + 6);
    EXPECT_EQ(rec.events, c.expected);
    EXPECT_FALSE(r->running);
    EXPECT_TRUE(r->stopped);
    // Stopping also empties the queue, so the steps that never ran, and whatever they captured,
    // are let go even while the caller keeps the chain.
    EXPECT_TRUE(r->actionQueue.empty());
  }
}

TEST(CoStop, StoppedWaitUntilKeepsPollingButNeverHandsOn) {
  FrameDriver d(0.25f);
  FramePoints points;
  Recorder rec;
  int polls = 0;
  Co::RoutinePtr r;
  points.onUpdate = [&] {
    // True on the fourth poll, two frames after the stop. The poll loop does not look at the stop,
    // but once it ends the chain goes no further and "next" is dropped.
    if (Frame() == N) r = Co::WaitUntil([&] { return ++polls > 3; })->Then(rec.Note("next"));
    if (Frame() == N + 1) r->Stop();
  };
  d.Frames(N + 6);
  EXPECT_EQ(polls, 4);  // N, N+1, N+2, N+3 (true): the poll itself goes on
  EXPECT_TRUE(rec.events.empty());
}

TEST(CoStop, StoppedChainStaysStopped) {
  FrameDriver d(0.25f);
  int calls = 0;
  auto r = Co::WaitForFrames(0)->Then([&] { ++calls; });
  r->Stop();
  // Stopping is final: a later Start does not revive the chain, and a step appended afterwards
  // does not run either.
  r->Start();
  r->Then([&] { ++calls; });  // appended after the stop
  d.Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(r->running);

  auto waiting = Co::Wait(0.25f);
  // Lets the wait begin, so this half covers a stop in the middle of a step, where the first half
  // stopped before anything had run.
  d.Frame();
  waiting->Stop();
  waiting->Then([&] { ++calls; });
  d.Frames(3);
  EXPECT_EQ(calls, 0);
}

TEST(CoErrors, ErrorInAnAnimationIsLoggedInYellowOnceAndEndsTheChain) {
  struct Case {
    const char* name;
    std::function<Co::RoutinePtr(int& calls)> build;
    std::string error;
    int calls;
  };
  // Makes an action that counts before it throws, so the failing call is included: 2 means one
  // good call, one failure and no third. The counter is held by reference and has to outlive the
  // chain.
  auto throwOnSecond = [](int& calls) {
    return [&calls](float) {
      if (++calls == 2) throw std::runtime_error("target is gone");
    };
  };
  const Case cases[] = {
      {"the action throws", [&](int& n) { return Co::Animate(1, throwOnSecond(n), Co::Ease::Out); }, "target is gone", 2},
      {"curve form", [&](int& n) { return Co::Animate(1, throwOnSecond(n), *Co::GetCurve(Co::Ease::Hump)); },
       "target is gone", 2},
      {"physics-step form", [&](int& n) { return Co::AnimateFixed(10, throwOnSecond(n)); }, "target is gone", 2},
      {"no curve for the ease",
       [](int& n) { return Co::Animate(1, [&n](float) { ++n; }, static_cast<Co::Ease>(42)); }, "no curve for ease 42",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver d(0.25f);
    FramePoints points;
    Recorder rec;
    LogCapture log;
    int calls = 0;
    Co::RoutinePtr r;
    points.onUpdate = [&] {
      // The yellow message is written while the routine runs, not when it is built: for ease 42
      // building succeeds, and the action is never called.
      if (Frame() == N) r = c.build(calls)->Then(rec.Note("next"));
    };
    // Goes on long after the error, so another call of the action or a second log line would be
    // noticed.
    d.Frames(N + 10);
    EXPECT_EQ(calls, c.calls);
    ASSERT_EQ(log.Count("Co.Animate"), 1);
    ASSERT_EQ(log.lines().size(), 1u);  // and nothing from the frame loop: it was handled
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, kYellowPrefix + c.error);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(r->running);  // an error leaves running set
  }
}

// Only the Animate forms catch what their action throws. From other steps the exception leaves the
// routine and is logged as an Error, without the yellow text. The chain that threw goes no
// further.
TEST(CoErrors, ErrorInAnotherStepLeavesTheRoutineAndOnlyThatChain) {
  struct Case {
    const char* name;
    std::function<Co::RoutinePtr()> build;
  };
  auto boom = [] { throw std::runtime_error("boom"); };
  const Case cases[] = {
      {"Then as the first step", [=] { return Co::WaitForFrames(0)->Then(boom); }},
      {"Then after a wait", [=] { return Co::WaitOneFrame()->Then(boom); }},
      {"If condition", [] { return Co::WaitOneFrame()->If([]() -> bool { throw std::runtime_error("boom"); }); }},
      {"WaitUntil condition", [] { return Co::WaitUntil([]() -> bool { throw std::runtime_error("boom"); }); }},
      {"DoUntil action", [=] { return Co::DoUntil([] { return false; }, boom); }},
      {"DoForDuration action", [=] { return Co::DoForDuration(1, boom); }},
      {"FrameByFrame action", [] { return Co::WaitForFrames(0)->FrameByFrame(2, [](int) { throw std::runtime_error("boom"); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver d(0.25f);
    FramePoints points;
    Recorder rec;
    LogCapture log;
    Co::RoutinePtr failing, healthy;
    points.onUpdate = [&] {
      if (Frame() != N) return;
      failing = c.build()->Then(rec.Note("after the error"));
      // Built in the same update, after the failing chain. Its 0.5 s is two frames of 0.25 s, so
      // it must still resume in N + 2 as if nothing had happened.
      healthy = Co::Wait(0.5f)->Then(rec.Note("other chain"));
    };
    d.Frames(N + 4);
    EXPECT_EQ(rec.events, (Events{{"other chain", N + 2, Point::Resume}}));
    EXPECT_EQ(log.Count("boom"), 1);
    EXPECT_EQ(log.Count("Co.Animate"), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(failing->running);
  }
}

TEST(CoScenes, ChainKeepsRunningAcrossASceneLoad) {
  FrameDriver d(0.25f);
  platform::SceneManager::Register("Other", [] {});
  FramePoints points;
  Recorder rec;
  LogCapture log;
  auto* target = GameObject::Create("Target");  // belongs to the scene being left
  // Turns false once the object is destroyed, where the raw pointer would dangle. The animation
  // below tests it before each use.
  platform::Ref<GameObject> ref(target);
  int animated = 0;
  points.onUpdate = [&] {
    if (Frame() != N) return;
    // 1 s is four frames of 0.25 s, so the step is due in N + 4, on the far side of the scene
    // load. The host object survives loads, and the routines on it go on.
    Co::Wait(1)->Then(rec.Note("after load"));
    Co::Animate(2, [ref, &animated](float) {
      // Scene code guards its target so a vanished object surfaces as an error, not a crash.
      if (!ref) throw std::runtime_error("target destroyed");
      ++animated;
    });
    platform::SceneManager::LoadScene("Other");  // happens after frame N
  };
  d.Frames(N + 10);
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "Other");
  EXPECT_FALSE(ref);
  EXPECT_EQ(rec.events, (Events{{"after load", N + 4, Point::Resume}}));
  EXPECT_EQ(animated, 1);  // at the end of frame N, before the load
  // The first call after the load finds the target gone and throws. Animate logs that and ends, so
  // over the remaining frames the message comes once, not every frame.
  EXPECT_EQ(log.Count(kYellowPrefix + "target destroyed"), 1);
  ASSERT_NE(GameObject::Find("Co Daemon"), nullptr);
}

TEST(CoHost, CreatedOnceKeptAcrossLoadsAndRecreatedWhenDestroyed) {
  FrameDriver d(0.25f);
  Co* first = Co::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name, "Co Daemon");
  EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
  EXPECT_EQ(Co::instance(), first);

  // Only a weak pointer is kept, so whether this chain lives depends on its routine alone. It
  // expires when the host's routines are destroyed with it.
  auto orphan = std::weak_ptr<Co::Routine>(Co::Wait(0.5f));
  int calls = 0;
  Co::Wait(0.5f)->Then([&] { ++calls; });
  d.Frame();  // the waits begin on the host
  platform::Ref<Co> old(first);
  GameObject::Destroy(first->gameObject());
  d.Frames(2);  // the host goes at the end of the first, its suspended routines with it
  EXPECT_FALSE(old);
  EXPECT_TRUE(orphan.expired());
  EXPECT_EQ(calls, 0);

  // Asking for the instance after the old host has gone makes a new one with the same name, also
  // kept across loads. Nothing has to be set up again by the caller.
  Co* second = Co::instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name, "Co Daemon");
  EXPECT_TRUE(second->gameObject()->dontDestroyOnLoad());
  // Adds 10 where the old chain would add 1, so a step left over from the old host would show up
  // as 11.
  Co::WaitOneFrame()->Then([&] { calls += 10; });
  d.Frames(4);
  EXPECT_EQ(calls, 10);  // the chain of the old host never finished; the new host works
}

TEST(CoHost, StartCoRunsARoutineOnTheHostAtOnce) {
  FrameDriver d(0.25f);
  struct Local {
    // The counter comes in by value, so the suspended routine holds its own share of it. A
    // lambda's captures would live in the lambda object, which may be gone by the time the routine
    // resumes.
    static platform::Routine Count(std::shared_ptr<int> n) {
      ++*n;
      co_await platform::NextFrame{};
      ++*n;
    }
  };
  auto n = std::make_shared<int>(0);
  Co::StartCo(Local::Count(n));
  // The part before the first co_await has run by the time StartCo returns; the rest waits for the
  // next frame.
  EXPECT_EQ(*n, 1);
  d.Frame();
  EXPECT_EQ(*n, 2);
}

TEST(CoOwnership, ChainLivesWhileAStepOrACallerHoldsIt) {
  struct Case {
    const char* name;
    std::function<Co::RoutinePtr()> build;
    // Counted from building, before any frame has run. The first frame begins the wait, so 0.5 s
    // at 0.25 s a frame ends in the third, and a single-frame wait ends in the second.
    int framesToEnd;
  };
  const Case cases[] = {
      {"ran out of steps", [] { return Co::Wait(0.5f)->Then([] {}); }, 3},
      {"failed If", [] { return Co::WaitOneFrame()->If([] { return false; })->Wait(5); }, 2},
      {"stopped during a wait", [] {
         auto r = Co::Wait(0.5f)->Wait(5);
         r->Stop();
         return r;
       }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver d(0.25f);
    // The shared pointer returned by build is gone at the end of this statement, so from here on
    // only the chain's own routine can keep it alive.
    std::weak_ptr<Co::Routine> weak = c.build();  // the caller keeps nothing
    EXPECT_FALSE(weak.expired());                  // the driver holds it
    d.Frames(c.framesToEnd);
    EXPECT_TRUE(weak.expired());
  }
}

// Loop gives the total number of passes, not extra ones: 3 plays the sequence three times and 1
// changes nothing. Called during a pass, it counts that pass, so 2 adds one more.
TEST(CoLoop, WholeSequencePlaysLoopCountTimes) {
  struct Case {
    const char* name;
    int loopCount;
    int64_t loopFrame;  // frame in whose Update Loop is called
    std::vector<int64_t> frames;
  };
  const Case cases[] = {
      {"before it begins", 3, N, {N + 1, N + 2, N + 3}},
      {"once is no change", 1, N, {N + 1}},
      {"while running: after the pass in progress", 2, N + 1, {N + 1, N + 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver d(0.25f);
    FramePoints points;
    std::vector<int64_t> frames;
    Co::RoutinePtr r;
    points.onUpdate = [&] {
      // A pass repeats the wait as well as the step, so the passes land on successive frames.
      // Repeating only the step would record the same frame several times.
      if (Frame() == N) r = Co::WaitOneFrame()->Then([&] { frames.push_back(Frame()); });
      // Comes after the line that builds the chain because r is null until then, and two of the
      // cases call Loop in the same update.
      if (Frame() == c.loopFrame) r->Loop(c.loopCount);
    };
    d.Frames(N + 6);
    EXPECT_EQ(frames, c.frames);
    EXPECT_FALSE(r->running);
  }
}
