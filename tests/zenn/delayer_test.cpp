// The delayer: first parts run inside the call, later parts at the frame's resume point.
// dt is 0.25 s unless a case says otherwise; calls are made during Update of frame N.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/frame_driver.h"
#include "zenn/co.h"
#include "zenn/delayer.h"
#include "zenn_test_frame_log.h"

using namespace zenn_test;
using platform::GameObject;
using platform::Time;
using testing_support::FrameDriver;
using Zenn::Delayer;

namespace {

constexpr int64_t N = 2;
using Events = std::vector<Event>;

// Sets up one run and records what happened in it. Run() makes the call during Update of frame N
// only, and the recorder keeps the order of events. The installed callback holds `this`, so the
// scenario has to stay where it is while frames run. driver is declared first, so it is
// constructed before points and rec and destroyed after them.
struct Scenario {
  explicit Scenario(float dt = 0.25f) : driver(dt) {}
  void Run(int frames, std::function<void()> call) {
    points.onUpdate = [this, call = std::move(call)] {
      if (Frame() != N) return;
      call();
      // Marks the moment the call came back: what is recorded before it ran inside the call, what
      // follows ran later.
      rec.Add("returned");
    };
    driver.Frames(frames);
  }
  FrameDriver driver;
  FramePoints points;
  Recorder rec;
};

// Update and the resume point are both recorded as Point::Resume, so within frame N only the
// position relative to this event tells a first part from a later one.
const Event kReturned{"returned", N, Point::Resume};

}  // namespace

TEST(Delayer, FirstPartsRunInsideTheCall) {
  struct Case {
    const char* name;
    std::function<void(Recorder&)> call;
    Events expected;
  };
  auto yes = [] { return true; };
  auto no = [] { return false; };
  const Event f{"f", N, Point::Resume};
  const Event g{"g", N, Point::Resume};
  // The "x" actions must not appear: a condition that already holds skips the action and goes
  // straight to "g". Durations of 10 s keep the timed forms far from their end, so only the first
  // part is seen.
  const Case cases[] = {
      {"DoWhen already true", [=](Recorder& r) { Delayer::DoWhen(yes, r.Note("f")); }, {f, kReturned}},
      {"DoUntil already true: then only", [=](Recorder& r) { Delayer::DoUntil(yes, r.Note("x"), r.Note("g")); },
       {g, kReturned}},
      {"DoUntil false: action", [=](Recorder& r) { Delayer::DoUntil(no, r.Note("f")); }, {f, kReturned}},
      {"DoLateUntil already true: then only", [=](Recorder& r) { Delayer::DoLateUntil(yes, r.Note("x"), r.Note("g")); },
       {g, kReturned}},
      {"DoAfterFrames(0)", [](Recorder& r) { Delayer::DoAfterFrames(0, r.Note("f")); }, {f, kReturned}},
      {"DoAfterFrames(-1)", [](Recorder& r) { Delayer::DoAfterFrames(-1, r.Note("f")); }, {f, kReturned}},
      {"DoRepeating", [](Recorder& r) { Delayer::DoRepeating(10, r.Note("f")); }, {f, kReturned}},
      {"DoRepeatingInterval", [](Recorder& r) { Delayer::DoRepeatingInterval(10, r.Note("f")); }, {f, kReturned}},
      {"Animate", [](Recorder& r) { Delayer::Animate(10, [&r](float) { r.Add("f"); }); }, {f, kReturned}},
      {"AnimateEaseOutElastic",
       [](Recorder& r) { Delayer::AnimateEaseOutElastic(10, [&r](float) { r.Add("f"); }); }, {f, kReturned}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    // The run ends with frame N, so a form that would go on, such as DoUntil with a false
    // condition, shows a single action.
    s.Run(N, [&] { c.call(s.rec); });
    EXPECT_EQ(s.rec.events, c.expected);
  }
}

TEST(Delayer, LaterPartsRunAtTheResumePointOfLaterFrames) {
  struct Case {
    const char* name;
    std::function<void(Recorder&)> call;
    Events expected;
  };
  // Delays and animations count dt differently. DoAfterDelay(0.5) leaves out the calling frame:
  // 0.25 has passed at N+1 and 0.5 at N+2, where it acts. Animate(0.5) counts frame N's own delta,
  // so its first value, inside the call, is 0.25 / 0.5 = 0.5; it reaches 1 at N+1, and the
  // follow-up comes one frame later.
  const Case cases[] = {
      {"DoNextFrame", [](Recorder& r) { Delayer::DoNextFrame(r.Note("f")); }, {kReturned, {"f", N + 1, Point::Resume}}},
      {"DoAfterFrames(2)", [](Recorder& r) { Delayer::DoAfterFrames(2, r.Note("f")); },
       {kReturned, {"f", N + 2, Point::Resume}}},
      {"DoAfterDelay(0.5)", [](Recorder& r) { Delayer::DoAfterDelay(0.5f, r.Note("f")); },
       {kReturned, {"f", N + 2, Point::Resume}}},
      {"DoAfterDelay(0.6): the first frame with at least that much", [](Recorder& r) {
         // 0.25 and 0.5 at N+1 and N+2 fall short; 0.75 at N+3 is enough.
         Delayer::DoAfterDelay(0.6f, r.Note("f"));
       }, {kReturned, {"f", N + 3, Point::Resume}}},
      {"DoAfterDelay(0): never the calling frame", [](Recorder& r) { Delayer::DoAfterDelay(0, r.Note("f")); },
       {kReturned, {"f", N + 1, Point::Resume}}},
      {"DoWhen true from the third test", [](Recorder& r) {
         // The counter is shared because the condition is still tested after this lambda has
         // returned, when a plain local would be gone. The tests fall in N, N+1 and N+2.
         auto n = std::make_shared<int>(0);
         Delayer::DoWhen([n] { return ++*n == 3; }, r.Note("f"));
       }, {kReturned, {"f", N + 2, Point::Resume}}},
      {"DoUntil: one action per frame", [](Recorder& r) {
         // The condition is tested before each action: n is 0 at N and 1 at N+1, which both act,
         // and 2 at N+2, where "g" runs instead of a third action.
         auto n = std::make_shared<int>(0);
         Delayer::DoUntil([n] { return *n == 2; }, [n, &r] {
           ++*n;
           r.Add("f");
         }, r.Note("g"));
       }, {{"f", N, Point::Resume}, kReturned, {"f", N + 1, Point::Resume}, {"g", N + 2, Point::Resume}}},
      {"DoRepeatingInterval(0.5)", [](Recorder& r) { Delayer::DoRepeatingInterval(0.5f, r.Note("f")); },
       {{"f", N, Point::Resume}, kReturned, {"f", N + 2, Point::Resume}, {"f", N + 4, Point::Resume}}},
      {"DoRepeating(0)", [](Recorder& r) { Delayer::DoRepeating(0, r.Note("f")); }, {kReturned}},
      {"Animate(0, f, g): f(1) at once, g next frame", [](Recorder& r) {
         // to_string prints a float with six decimals, so the event's name carries the value as
         // well as the order.
         Delayer::Animate(0, [&r](float p) { r.Add("f" + std::to_string(p)); }, r.Note("g"));
       }, {{"f1.000000", N, Point::Resume}, kReturned, {"g", N + 1, Point::Resume}}},
      {"Animate(0.5, f, g)", [](Recorder& r) {
         Delayer::Animate(0.5f, [&r](float p) { r.Add("f" + std::to_string(p)); }, r.Note("g"));
       }, {{"f0.500000", N, Point::Resume}, kReturned, {"f1.000000", N + 1, Point::Resume},
           {"g", N + 2, Point::Resume}}},
      {"AnimateEaseIn(0.5): t squared", [](Recorder& r) {
         // Progress is 0.5 and then 1, which squared gives 0.25 and 1.
         Delayer::AnimateEaseIn(0.5f, [&r](float v) { r.Add("f" + std::to_string(v)); });
       }, {{"f0.250000", N, Point::Resume}, kReturned, {"f1.000000", N + 1, Point::Resume}}},
      {"AnimateEaseOut(0.5): 2t - t squared", [](Recorder& r) {
         // The same progress gives 2 * 0.5 - 0.25 = 0.75, then 2 - 1 = 1.
         Delayer::AnimateEaseOut(0.5f, [&r](float v) { r.Add("f" + std::to_string(v)); });
       }, {{"f0.750000", N, Point::Resume}, kReturned, {"f1.000000", N + 1, Point::Resume}}},
      {"AnimateEaseInOut(0.5)", [](Recorder& r) {
         Delayer::AnimateEaseInOut(0.5f, [&r](float v) { r.Add("f" + std::to_string(v)); });
       }, {{"f0.500000", N, Point::Resume}, kReturned, {"f1.000000", N + 1, Point::Resume}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    // Four frames past N are needed for the 0.5 s interval to come round twice, at N+2 and N+4.
    s.Run(N + 4, [&] { c.call(s.rec); });
    EXPECT_EQ(s.rec.events, c.expected);
  }
}

TEST(Delayer, DoRepeatingSubtractsEachFramesDelta) {
  Scenario s(0.05f);
  // 0.1f is exactly twice 0.05f, so two deltas use up the duration without a rounding remainder
  // that would allow a third action.
  s.Run(N + 4, [&] { Delayer::DoRepeating(0.1f, s.rec.Note("f")); });
  EXPECT_EQ(s.rec.events, (Events{{"f", N, Point::Resume}, kReturned, {"f", N + 1, Point::Resume}}));
}

TEST(Delayer, DoLateUntilActsAtTheEndOfEachFrameUntilTheConditionHolds) {
  Scenario s;
  bool done = false;
  // Set directly instead of through Run(), so no "returned" event is recorded here.
  s.points.onUpdate = [&] {
    if (Frame() == N) Delayer::DoLateUntil([&] { return done; }, s.rec.Note("f"), s.rec.Note("g"));
    // Update comes before the resume point, so the condition already holds when it is tested in
    // N+2. That frame gets "g" at its resume point and no further action at its end.
    if (Frame() == N + 2) done = true;
  };
  s.driver.Frames(N + 4);
  EXPECT_EQ(s.rec.events, (Events{{"f", N, Point::EndOfFrame}, {"f", N + 1, Point::EndOfFrame},
                                  {"g", N + 2, Point::Resume}}));
}

TEST(Delayer, TimeScaleZeroHoldsScaledFormsOnly) {
  struct Case {
    const char* name;
    std::function<void(Recorder&)> call;
    Events expected;
  };
  // Real time still advances by 0.25 s a frame, so the unscaled forms keep their usual timing: an
  // interval of 1 s comes round after four frames, at N+4.
  const Case cases[] = {
      {"DoAfterDelay waits", [](Recorder& r) { Delayer::DoAfterDelay(0.5f, r.Note("f")); }, {kReturned}},
      {"DoAfterDelayUnscaled goes on", [](Recorder& r) { Delayer::DoAfterDelayUnscaled(0.5f, r.Note("f")); },
       {kReturned, {"f", N + 2, Point::Resume}}},
      {"DoRepeatingIntervalUnscaled goes on", [](Recorder& r) { Delayer::DoRepeatingIntervalUnscaled(1, r.Note("f")); },
       {{"f", N, Point::Resume}, kReturned, {"f", N + 4, Point::Resume}}},
      {"Animate stands still", [](Recorder& r) {
         // A standing animation may still call its action with 0, so only real progress is
         // recorded. "g" must stay away too, as the end is never reached.
         Delayer::Animate(0.5f, [&r](float p) { if (p > 0) r.Add("moved"); }, r.Note("g"));
       }, {kReturned}},
      {"AnimateUnscaled goes on", [](Recorder& r) {
         Delayer::AnimateUnscaled(0.5f, [&r](float p) { r.Add("f" + std::to_string(p)); }, r.Note("g"));
       }, {{"f0.500000", N, Point::Resume}, kReturned, {"f1.000000", N + 1, Point::Resume}, {"g", N + 2, Point::Resume}}},
      {"AnimateEaseInUnscaled goes on", [](Recorder& r) {
         Delayer::AnimateEaseInUnscaled(0.5f, [&r](float v) { r.Add("f" + std::to_string(v)); }, r.Note("g"));
       }, {{"f0.250000", N, Point::Resume}, kReturned, {"f1.000000", N + 1, Point::Resume}, {"g", N + 2, Point::Resume}}},
      {"DoRepeatingUnscaled counts real time", [](Recorder& r) { Delayer::DoRepeatingUnscaled(0.5f, r.Note("f")); },
       {{"f", N, Point::Resume}, kReturned, {"f", N + 1, Point::Resume}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    Time::SetTimeScale(0);
    s.Run(N + 4, [&] { c.call(s.rec); });
    EXPECT_EQ(s.rec.events, c.expected);
  }
}

TEST(Delayer, ObjectBoundFormsFollowTheirObject) {
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "LateUpdateObject" : "UpdateObject");
    Scenario s;
    auto* target = GameObject::Create("Target");
    s.points.onUpdate = [&] {
      if (Frame() == N) {
        if (late) Delayer::LateUpdateObject(target, s.rec.Note("f"));
        else Delayer::UpdateObject(target, s.rec.Note("f"));
      }
      // All three changes are made in Update, ahead of both the resume point and the end of the
      // frame, so they count in the very frame they are made, for either form.
      if (Frame() == N + 1) target->SetActive(false);
      if (Frame() == N + 2) target->SetActive(true);
      if (Frame() == N + 3) GameObject::Destroy(target);
    };
    // Running on to N+6 would expose a call made after the object is gone.
    s.driver.Frames(N + 6);
    Point p = late ? Point::EndOfFrame : Point::Resume;
    // Skipped while inactive (N+1), never again once destroyed (N+3).
    EXPECT_EQ(s.rec.events, (Events{{"f", N, p}, {"f", N + 2, p}}));
  }
}

TEST(Delayer, ErrorEndsOnlyThatOperation) {
  Scenario s;
  platform::LogCapture log;
  s.Run(N + 3, [&] {
    // Without the throw this would act in every remaining frame, so a count of exactly one message
    // shows that the operation ended with its first error.
    Delayer::DoRepeating(10, [] { throw std::runtime_error("bad action"); });
  });
  // A throwing first part leaves the call through the routine, which the loop reports.
  EXPECT_EQ(log.Count("bad action"), 1);
  s.rec.events.clear();
  int calls = 0;
  // Started between frames, so the single Frame() below is the one it waits for. Its action
  // running shows that the delayer still takes new work after the error.
  Delayer::DoAfterFrames(1, [&] { ++calls; });
  s.driver.Frame();
  EXPECT_EQ(calls, 1);
}

TEST(Delayer, HostIsKeptAcrossLoadsAndRecreated) {
  FrameDriver d(0.25f);
  Delayer* host = Delayer::instance();
  EXPECT_EQ(host->gameObject()->name, "Delayer");
  EXPECT_TRUE(host->gameObject()->dontDestroyOnLoad());
  EXPECT_NE(host->gameObject(), Zenn::Co::instance()->gameObject());
  // The Ref can be tested after its object is destroyed, which the raw pointer can't, so `host` is
  // not used again after Destroy.
  platform::Ref<Delayer> old(host);
  GameObject::Destroy(host->gameObject());
  d.Frame();
  EXPECT_FALSE(old);
  // Asking for the instance again makes a new host with the same name.
  EXPECT_EQ(Delayer::instance()->gameObject()->name, "Delayer");
}
