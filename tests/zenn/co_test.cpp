// Frame-by-frame timing of routine chains, with a fixed dt of 0.25 s unless a case says
// otherwise. Chains are built during the per-frame updates of frame N.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/frame_driver.h"
#include "zenn/co.h"
#include "zenn_test_frame_log.h"

using namespace zenn_test;
using platform::Time;
using testing_support::FrameDriver;
using Zenn::Co;

namespace {

constexpr int64_t N = 2;  // the frame in which each chain is built

using Events = std::vector<Event>;

// One call of an animation's action.
struct Call {
  float value;
  int64_t frame;
  Point point;
};

// Runs `frames` frames of `dt`, calling build during Update of frame N.
struct Scenario {
  explicit Scenario(float dt = 0.25f) : driver(dt) {}
  void Run(int frames, std::function<void()> build) {
    points.onUpdate = [build = std::move(build)] {
      if (Frame() == N) build();
    };
    driver.Frames(frames);
  }
  FrameDriver driver;
  FramePoints points;
  Recorder rec;
};

}  // namespace

// p is 0.25 at the end of frame N, then 0.5, 0.75, 1.0 at the resumes of N+1..N+3, and
// the step after the wait begins at the first resume that finds p >= 1.
TEST(CoWait, AdvancesAtTheFirstResumeAfterTheSumReachesOne) {
  struct Case {
    const char* name;
    float time;
    float speed;
    int64_t thenFrame;
  };
  const Case cases[] = {
      {"one second", 1.0f, 1, N + 4},        {"three quarters", 0.75f, 1, N + 3},
      {"half a second", 0.5f, 1, N + 2},     {"one frame's delta", 0.25f, 1, N + 1},
      {"zero: p is infinite at once", 0, 1, N + 1}, {"negative: as zero", -3, 1, N + 1},
      {"just over one second", 1.01f, 1, N + 5}, {"speed 2 halves it", 1.0f, 2, N + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.Run(N + 7, [&] {
      auto r = Co::Wait(c.time)->Then(s.rec.Note("a"));
      r->speed = c.speed;  // read afresh each frame; the wait begins at the end of the frame
    });
    EXPECT_EQ(s.rec.events, (Events{{"a", c.thenFrame, Point::Resume}}));
  }
}

TEST(CoWait, TimeScaleZeroStopsScaledTimeButNotUnscaled) {
  struct Case {
    const char* name;
    int64_t unscaledFrom;  // frame in whose Update Unscaled() is called; 0 = never
    Events expected;
  };
  const Case cases[] = {
      {"scaled wait never ends", 0, {}},
      {"Unscaled() right after the entry point", N, {{"a", N + 2, Point::Resume}}},
      // p stays 0 until N+3, whose resume already uses real time: 0.5, then 1 at N+4.
      {"Unscaled() frames later", N + 3, {{"a", N + 5, Point::Resume}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    Time::SetTimeScale(0);
    Co::RoutinePtr r;
    s.points.onUpdate = [&] {
      if (Frame() == N) r = Co::Wait(0.5f)->Then(s.rec.Note("a"));
      if (c.unscaledFrom && Frame() == c.unscaledFrom) r->Unscaled();
    };
    s.driver.Frames(N + 10);
    EXPECT_EQ(s.rec.events, c.expected);
    EXPECT_EQ(r->running, !c.expected.size());
  }
}

TEST(CoAnimate, CallsEachFrameWithTheEasedProgressAndEndsOnOne) {
  for (int e = 0; e <= 6; ++e) {
    auto ease = static_cast<Co::Ease>(e);
    SCOPED_TRACE("ease " + std::to_string(e));
    auto curve = *Co::GetCurve(ease);
    Scenario s;
    std::vector<Call> calls;
    s.Run(N + 6, [&] {
      Co::Animate(1, [&](float v) { calls.push_back({v, Frame(), FramePoints::current()}); }, ease)
          ->Then(s.rec.Note("next"));
    });
    // The first call is at the end of frame N with the value of dt / duration, not of 0.
    const Call expected[] = {{curve.Evaluate(0.25f), N, Point::EndOfFrame},
                             {curve.Evaluate(0.5f), N + 1, Point::Resume},
                             {curve.Evaluate(0.75f), N + 2, Point::Resume},
                             {curve.Evaluate(1.0f), N + 3, Point::Resume}};
    ASSERT_EQ(calls.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(calls[i].value, expected[i].value) << i;
      EXPECT_EQ(calls[i].frame, expected[i].frame) << i;
      EXPECT_EQ(calls[i].point, expected[i].point) << i;
    }
    // Squash and Hump come back to 0; the others end on 1.
    bool returns = ease == Co::Ease::Squash || ease == Co::Ease::Hump;
    EXPECT_EQ(calls.back().value, returns ? 0.0f : 1.0f);
    // The next step begins in the frame after the last call.
    EXPECT_EQ(s.rec.events, (Events{{"next", N + 4, Point::Resume}}));
  }
}

TEST(CoAnimate, ZeroDurationCallsOnceWithTheValueAtOne) {
  struct Case {
    const char* name;
    Co::Ease ease;
    float timeScale;
    float value;
  };
  const Case cases[] = {{"linear", Co::Ease::Linear, 1, 1},
                        {"hump ends at 0", Co::Ease::Hump, 1, 0},
                        {"clock standing still (0 / 0)", Co::Ease::Out, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    Time::SetTimeScale(c.timeScale);
    std::vector<Call> calls;
    s.Run(N + 3, [&] {
      Co::Animate(0, [&](float v) { calls.push_back({v, Frame(), FramePoints::current()}); }, c.ease)
          ->Then(s.rec.Note("next"));
    });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, c.value);
    EXPECT_EQ(calls[0].frame, N);
    EXPECT_EQ(s.rec.events, (Events{{"next", N + 1, Point::Resume}}));
  }
}

TEST(CoAnimate, ScaledAnimationStandsStillAtTimeScaleZeroUnlessUnscaled) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
    Scenario s;
    Time::SetTimeScale(0);
    std::vector<float> values;
    s.Run(N + 6, [&] {
      auto r = Co::Animate(1, [&](float v) { values.push_back(v); });
      if (unscaled) r->Unscaled();
    });
    if (unscaled) {
      EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    } else {
      EXPECT_EQ(values, std::vector<float>(values.size(), 0.0f));
      EXPECT_EQ(values.size(), 7u);  // called every frame from the end of N, without progress
    }
  }
}

TEST(CoAnimate, CurveFormAndSpeed) {
  Scenario s;
  std::vector<float> byCurve, bySpeed;
  s.Run(N + 5, [&] {
    Co::Animate(1, [&](float v) { byCurve.push_back(v); }, Zenn::AnimationCurve{{0, 10, 0, -8}, {1, 2, -8, 0}});
    Co::Animate(1, [&](float v) { bySpeed.push_back(v); })->speed = 2;
  });
  EXPECT_EQ(byCurve, (std::vector<float>{8, 6, 4, 2}));  // a straight line from 10 to 2
  EXPECT_EQ(bySpeed, (std::vector<float>{0.5f, 1}));
}

// A physics step of 1/32 s (exact in binary) so that a 0.125 s animation takes four steps.
TEST(CoAnimateFixed, StepsWithThePhysicsStepAndResumesRightAfterIt) {
  struct Case {
    const char* name;
    float timeScale;
    bool unscaled;
    std::vector<float> values;
  };
  const Case cases[] = {
      {"scaled", 1, false, {0.25f, 0.5f, 0.75f, 1}},
      {"half speed, scaled: the step is game time", 0.5f, false, {0.25f, 0.5f, 0.75f, 1}},
      {"half speed, unscaled: each step is 1/16 s of real time", 0.5f, true, {0.5f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(1.0f / 32);
    std::vector<Call> calls;
    s.Run(N + 3, [&] {
      auto r = Co::AnimateFixed(0.125f, [&](float v) { calls.push_back({v, Frame(), FramePoints::current()}); })
                   ->Then(s.rec.Note("next"));
      if (c.unscaled) r->Unscaled();
    });
    ASSERT_EQ(calls.size(), c.values.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_NEAR(calls[i].value, c.values[i], 1e-6f) << i;
      // The first call when the step begins (end of frame N), the rest after physics steps.
      EXPECT_EQ(calls[i].frame, i == 0 ? N : N + 1) << i;
      EXPECT_EQ(calls[i].point, i == 0 ? Point::EndOfFrame : Point::Fixed) << i;
    }
    EXPECT_EQ(s.rec.events, (Events{{"next", N + 1, Point::Fixed}}));
  }
}

TEST(CoFrames, WaitForFramesCountsResumePoints) {
  struct Case {
    const char* name;
    std::function<Co::RoutinePtr()> build;
    Event expected;
  };
  const Case cases[] = {
      {"WaitOneFrame", [] { return Co::WaitOneFrame(); }, {"a", N + 1, Point::Resume}},
      {"WaitForFrames(1)", [] { return Co::WaitForFrames(1); }, {"a", N + 1, Point::Resume}},
      {"WaitForFrames(3)", [] { return Co::WaitForFrames(3); }, {"a", N + 3, Point::Resume}},
      {"WaitForFrames(0) hands on at once", [] { return Co::WaitForFrames(0); }, {"a", N, Point::EndOfFrame}},
      {"WaitForFrames(-2) as 0", [] { return Co::WaitForFrames(-2); }, {"a", N, Point::EndOfFrame}},
      // Begun at the resume of N+1 (when the wait ends), it advances in N+1+2.
      {"WaitForFrames(2) after a wait", [] { return Co::Wait(0.25f)->WaitForFrames(2); }, {"a", N + 3, Point::Resume}},
      {"WaitUntilEndOfFrame", [] { return Co::WaitUntilEndOfFrame(); }, {"a", N + 1, Point::EndOfFrame}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.Run(N + 5, [&] { c.build()->Then(s.rec.Note("a")); });
    EXPECT_EQ(s.rec.events, (Events{c.expected}));
  }
}

TEST(CoFrames, FrameByFrameCallsOncePerFrameFromTheStart) {
  Scenario s;
  s.Run(N + 5, [&] {
    Co::WaitForFrames(0)
        ->FrameByFrame(3, [&](int i) { s.rec.Add("f" + std::to_string(i)); })
        ->FrameByFrame(0, [&](int) { s.rec.Add("never"); })
        ->Then(s.rec.Note("a"));
  });
  EXPECT_EQ(s.rec.events, (Events{{"f0", N, Point::EndOfFrame},
                                  {"f1", N + 1, Point::Resume},
                                  {"f2", N + 2, Point::Resume},
                                  {"a", N + 3, Point::Resume}}));
}

TEST(CoRepeat, DoUntilAndDoForDurationEdges) {
  struct Case {
    const char* name;
    std::function<Co::RoutinePtr(Recorder&, int&)> build;
    Events expected;
  };
  const Case cases[] = {
      {"DoUntil already true: no action, hands on at once",
       [](Recorder& r, int&) { return Co::DoUntil([] { return true; }, r.Note("f")); },
       {{"a", N, Point::EndOfFrame}}},
      {"DoUntil true after two actions",
       [](Recorder& r, int& n) {
         return Co::DoUntil([&n] { return n >= 2; }, [&r, &n] {
           ++n;
           r.Add("f");
         });
       },
       {{"f", N, Point::EndOfFrame}, {"f", N + 1, Point::Resume}, {"a", N + 2, Point::Resume}}},
      {"DoForDuration(0) never acts",
       [](Recorder& r, int&) { return Co::DoForDuration(0, r.Note("f")); },
       {{"a", N, Point::EndOfFrame}}},
      {"DoForDuration(-1) never acts",
       [](Recorder& r, int&) { return Co::DoForDuration(-1, r.Note("f")); },
       {{"a", N, Point::EndOfFrame}}},
      {"DoForDuration(0.5): e reaches 0.5 after two frames",
       [](Recorder& r, int&) { return Co::DoForDuration(0.5f, r.Note("f")); },
       {{"f", N, Point::EndOfFrame}, {"f", N + 1, Point::Resume}, {"a", N + 2, Point::Resume}}},
      {"DoForDuration(0.6) needs a third",
       [](Recorder& r, int&) { return Co::DoForDuration(0.6f, r.Note("f")); },
       {{"f", N, Point::EndOfFrame}, {"f", N + 1, Point::Resume}, {"f", N + 2, Point::Resume},
        {"a", N + 3, Point::Resume}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    int n = 0;
    s.Run(N + 6, [&] { c.build(s.rec, n)->Then(s.rec.Note("a")); });
    EXPECT_EQ(s.rec.events, c.expected);
  }
}

TEST(CoSteps, StepsThatNeedNoWaitingRunBackToBackInOrder) {
  Scenario s;
  Co::RoutinePtr r;
  s.Run(N + 2, [&] {
    r = Co::WaitForFrames(0)
            ->Then(s.rec.Note("a"))
            ->If([] { return true; })
            ->WaitUntil([] { return true; })
            ->DoUntil([] { return true; }, s.rec.Note("never"))
            ->DoForDuration(0, s.rec.Note("never"))
            ->Then(s.rec.Note("b"));
  });
  EXPECT_EQ(s.rec.events, (Events{{"a", N, Point::EndOfFrame}, {"b", N, Point::EndOfFrame}}));
  EXPECT_FALSE(r->running);
}

TEST(CoSteps, WaitUntilPollsEachFrame) {
  Scenario s;
  int polls = 0;
  s.Run(N + 4, [&] {
    Co::WaitUntil([&] { return ++polls == 3; })->Then(s.rec.Note("a"));
  });
  EXPECT_EQ(polls, 3);  // end of N, resumes of N+1 and N+2
  EXPECT_EQ(s.rec.events, (Events{{"a", N + 2, Point::Resume}}));
}

TEST(CoSteps, FailingIfEndsTheChain) {
  for (bool pass : {false, true}) {
    SCOPED_TRACE(pass ? "passing" : "failing");
    Scenario s;
    Co::RoutinePtr r;
    s.Run(N + 6, [&] { r = Co::WaitOneFrame()->If([pass] { return pass; })->Then(s.rec.Note("a"))->Wait(1); });
    EXPECT_FALSE(r->running);
    if (pass) {
      EXPECT_EQ(s.rec.events, (Events{{"a", N + 1, Point::Resume}}));
    } else {
      EXPECT_TRUE(s.rec.events.empty());
      EXPECT_EQ(r->actionQueue.size(), 2u);  // the rest stays queued and never runs
    }
  }
}

TEST(CoSteps, ChainIsRunningUntilItRunsOutOfSteps) {
  Scenario s;
  Co::RoutinePtr r;
  std::vector<bool> seen;
  s.points.onUpdate = [&] {
    if (Frame() == N) r = Co::Wait(0.5f)->Then([] {});
    if (r) seen.push_back(r->running);
  };
  s.driver.Frames(N + 3);
  // Updates of N, N+1 and N+2; the Then runs at the resume of N+2.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false}));
}

TEST(CoStart, ChainBuiltAtAnEndOfFramePointBeginsAtTheNextOne) {
  Scenario s;
  s.Run(N + 3, [&] {
    Co::WaitForFrames(0)->Then(s.rec.Note("built in Update"));
    // This action runs at the end of frame N; the chain it builds begins at the end of N+1.
    Co::WaitForFrames(0)->Then([&] { Co::WaitForFrames(0)->Then(s.rec.Note("built at end of frame")); });
  });
  EXPECT_EQ(s.rec.events, (Events{{"built in Update", N, Point::EndOfFrame},
                                  {"built at end of frame", N + 1, Point::EndOfFrame}}));
}

TEST(CoStart, StepsAppendedLaterInTheBuildingFrameBelongToTheChain) {
  Scenario s;
  Co::RoutinePtr r;
  s.points.onUpdate = [&] {
    if (Frame() == N) r = Co::WaitForFrames(0);
  };
  s.points.probe->onLateUpdate = [&] {
    FramePoints::current() = Point::Late;
    if (Frame() == N) r->Then(s.rec.Note("appended in LateUpdate"));
  };
  s.driver.Frames(N + 1);
  EXPECT_EQ(s.rec.events, (Events{{"appended in LateUpdate", N, Point::EndOfFrame}}));
}
