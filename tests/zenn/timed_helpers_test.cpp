// Timed shortcuts of EdgeHelpers and ExtensionMethods. dt is 0.25 s; calls are made during
// Update of frame N.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/frame_driver.h"
#include "zenn/edge_helpers_timed.h"
#include "zenn/extension_methods_timed.h"
#include "zenn_test_frame_log.h"

using namespace zenn_test;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using platform::Time;
using testing_support::FrameDriver;
namespace EH = Zenn::EdgeHelpers;
namespace EM = Zenn::ExtensionMethods;

namespace {
// Frame in whose Update the timed helpers are called. Expected frames are written relative to it,
// so N + 4 is frame 6.
constexpr int64_t N = 2;
using Events = std::vector<Event>;
const char* const kWhileWarning = "While loop ended early to prevent crashing - consider changing your code!";
}  // namespace

// A negative count acts like zero: -1 makes no calls. The total is compared straight after Times
// returns, with no frame run, so the calls must happen inside it.
TEST(EdgeHelpersTimed, TimesCallsAtOnce) {
  for (int count : {-1, 0, 1, 4}) {
    int calls = 0;
    EH::Times(count, [&] { ++calls; });
    EXPECT_EQ(calls, std::max(count, 0));
  }
}

TEST(EdgeHelpersTimed, WhileIsCappedAndWarnsOnlyWhenTheCapIsHit) {
  struct Case {
    const char* name;
    int maxCount;
    int trueFor;  // the condition holds this many times
    int calls;
    bool warns;
  };
  // The warning depends on the rounds being used up, not on the condition still holding: with
  // maxCount 3, a condition true 3 times gives 3 calls and a warning, while one true twice fails
  // at its third test and ends quietly. A cap of 0 warns without a call.
  const Case cases[] = {{"always true", 3, 1000, 3, true},
                        {"false after one", 3, 1, 1, false},
                        {"false at the last round", 3, 2, 2, false},
                        {"true exactly maxCount times", 3, 3, 3, true},
                        {"no rounds", 0, 1000, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    int tests = 0, calls = 0;
    // The counter goes up with each test, so trueFor 2 answers true, true, false.
    EH::While(c.maxCount, [&] { return tests++ < c.trueFor; }, [&] { ++calls; });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(log.Count(kWhileWarning), c.warns ? 1 : 0);
    if (c.warns) {
      EXPECT_EQ(log.lines().back().level, LogLevel::Warning);
    }
  }
}

TEST(EdgeHelpersTimed, SecondsAndSecondAnimationForwardToTheDelayer) {
  struct Case {
    const char* name;
    float timeScale;
    std::function<void(Recorder&)> call;
    Events expected;
  };
  // The cast cuts off the fraction; the quarter steps used here are exact in binary, so 0.25 gives
  // "p25". The callback holds the Recorder by reference, so the Recorder must outlive the
  // animation.
  auto pct = [](Recorder& r) { return [&r](float p) { r.Add("p" + std::to_string(static_cast<int>(p * 100))); }; };
  // With dt 0.25, a 0.5 s delay begun in frame N fires at the resume point of N + 2. An animation
  // already reports its first step, 0.25 / 0.5 = p50, in frame N, reaches p100 in N + 1 and runs
  // its finishing callback a frame later.
  const Case cases[] = {
      {"Seconds(float)", 1, [](Recorder& r) { EH::Seconds(0.5f, r.Note("f")); }, {{"f", N + 2, Point::Resume}}},
      {"Seconds(int)", 1, [](Recorder& r) { EH::Seconds(1, r.Note("f")); }, {{"f", N + 4, Point::Resume}}},
      {"Seconds at time scale 0", 0, [](Recorder& r) { EH::Seconds(0.5f, r.Note("f")); }, {}},
      {"SecondsUnscaled(float) at time scale 0", 0, [](Recorder& r) { EH::SecondsUnscaled(0.5f, r.Note("f")); },
       {{"f", N + 2, Point::Resume}}},
      {"SecondsUnscaled(int) at time scale 0", 0, [](Recorder& r) { EH::SecondsUnscaled(1, r.Note("f")); },
       {{"f", N + 4, Point::Resume}}},
      {"SecondAnimation(float)", 1, [=](Recorder& r) { EH::SecondAnimation(0.5f, pct(r), r.Note("g")); },
       {{"p50", N, Point::Resume}, {"p100", N + 1, Point::Resume}, {"g", N + 2, Point::Resume}}},
      {"SecondAnimation(int)", 1, [=](Recorder& r) { EH::SecondAnimation(1, pct(r)); },
       {{"p25", N, Point::Resume}, {"p50", N + 1, Point::Resume}, {"p75", N + 2, Point::Resume},
        {"p100", N + 3, Point::Resume}}},
      {"SecondAnimationUnscaled at time scale 0", 0,
       [=](Recorder& r) { EH::SecondAnimationUnscaled(0.5f, pct(r), r.Note("g")); },
       {{"p50", N, Point::Resume}, {"p100", N + 1, Point::Resume}, {"g", N + 2, Point::Resume}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver d(0.25f);
    FramePoints points;
    Recorder rec;
    Time::SetTimeScale(c.timeScale);
    // FramePoints marks Resume before it calls onUpdate, so something recorded directly inside the
    // helper's call also counts as Resume.
    points.onUpdate = [&] {
      if (Frame() == N) c.call(rec);
    };
    // Runs past the last expected event, in N + 4, so an extra call soon after it would spoil the
    // comparison.
    d.Frames(N + 6);
    EXPECT_EQ(rec.events, c.expected);
  }
}

TEST(ExtensionMethodsTimed, DoAfterDelayIgnoresItsReceiver) {
  FrameDriver d(0.25f);
  FramePoints points;
  Recorder rec;
  struct Anything {} receiver;
  points.onUpdate = [&] {
    if (Frame() != N) return;
    EM::DoAfterDelay(receiver, 0.25f, rec.Note("struct"));
    EM::DoAfterDelay(42, 0.5f, rec.Note("int"));
  };
  d.Frames(N + 3);
  EXPECT_EQ(rec.events, (Events{{"struct", N + 1, Point::Resume}, {"int", N + 2, Point::Resume}}));
}

TEST(ExtensionMethodsTimed, UpdateSkipsInactiveFramesAndEndsWithTheObject) {
  FrameDriver d(0.25f);
  FramePoints points;
  Recorder rec;
  auto* target = GameObject::Create("Popup");
  Zenn::Co::RoutinePtr chain;
  points.onUpdate = [&] {
    if (Frame() == N) chain = EM::Update(target, rec.Note("refresh"));
    if (Frame() == N + 1) target->SetActive(false);
    // The resume point comes after Update, so switching the object on here already gives a call in
    // N + 3.
    if (Frame() == N + 3) target->SetActive(true);
    if (Frame() == N + 4) GameObject::Destroy(target);
  };
  d.Frames(N + 7);
  // A chain: first call at the end of the calling frame, then at each resume.
  EXPECT_EQ(rec.events, (Events{{"refresh", N, Point::EndOfFrame}, {"refresh", N + 3, Point::Resume}}));
  EXPECT_FALSE(chain->running);
}

TEST(ExtensionMethodsTimed, LateUpdateRunsAtTheEndOfFramesWhileActive) {
  FrameDriver d(0.25f);
  FramePoints points;
  Recorder rec;
  auto* target = GameObject::Create("Thing");
  points.onUpdate = [&] {
    if (Frame() == N) EM::LateUpdate(target, rec.Note("late"));
    // Destroyed in Update, before the end of this frame, so N + 1 has the last call.
    if (Frame() == N + 2) GameObject::Destroy(target);
  };
  d.Frames(N + 5);
  EXPECT_EQ(rec.events, (Events{{"late", N, Point::EndOfFrame}, {"late", N + 1, Point::EndOfFrame}}));
}

TEST(ExtensionMethodsTimed, OnDestroyRunsOnceTheObjectIsGone) {
  FrameDriver d(0.25f);
  FramePoints points;
  Recorder rec;
  auto* target = GameObject::Create("Thing");
  points.onUpdate = [&] {
    if (Frame() == N) EM::OnDestroy(target, rec.Note("gone"));
    if (Frame() == N + 2) GameObject::Destroy(target);  // freed at the end of N+2
  };
  // Goes on beyond the call expected in N + 3, so a repeated one would show up.
  d.Frames(N + 5);
  EXPECT_EQ(rec.events, (Events{{"gone", N + 3, Point::Resume}}));
}
