/*
 * Runs actions later or over time by starting coroutines on one shared game object. The plain
 * operations pick a routine body, a clock and, for the animations, a curve; Run then starts the
 * routine on the host that instance() finds or creates. Callbacks are moved into the routine's
 * parameters, so they live as long as the routine does. The object-bound forms are built on
 * DoUntil and DoLateUntil, with the object's destruction as the end condition.
 */
#include "zenn/delayer.h"

#include <utility>

#include "platform/core/time.h"
#include "zenn/co.h"
#include "zenn/edge_helpers_timed.h"

namespace Zenn {

using platform::EndOfFrame;
using platform::NextFrame;
using platform::Time;

platform::Ref<Delayer> Delayer::_instance;

namespace {

// An object counts as gone once its destruction has been asked for: it will not see
// another frame, so the object-bound forms stop with it.
bool Gone(const platform::Ref<platform::GameObject>& g) { return !g || g->destroyed(); }

// p + step, held at 1; a NaN step (0 / 0) also gives 1.
float AddClamped(float p, float step) {
  float next = p + step;
  // The comparison is this way round because NaN < 1 is false; std::min(next, 1.0f) would hand the
  // NaN on.
  return next < 1 ? next : 1.0f;
}

}  // namespace

// Replaces the host when it is missing or on its way out, since a destroy request can be pending
// while the reference is still set. The null test comes first because the other two go through the
// pointer.
Delayer* Delayer::instance() {
  Delayer* host = _instance.get();
  if (!host || host->destroyRequested_ || host->gameObject()->destroyed()) {
    auto* g = platform::GameObject::Create("Delayer");
    host = g->AddComponent<Delayer>();
    platform::GameObject::DontDestroyOnLoad(g);
    _instance = host;
  }
  return host;
}

void Delayer::Run(platform::Routine routine) { instance()->gameObject()->StartCoroutine(std::move(routine)); }

float Delayer::Dt(bool unscaled) { return unscaled ? Time::unscaledDeltaTime() : Time::deltaTime(); }

// The clocks the delays are measured on; kept in double so long sessions stay exact.
double Delayer::Clock(bool unscaled) { return unscaled ? Time::state().unscaledTime : Time::state().time; }

// ---- Operations ---------------------------------------------------------------------

void Delayer::DoWhen(Condition condition, Action action) { Run(DoWhenRoutine(std::move(condition), std::move(action))); }

void Delayer::DoUntil(Condition condition, Action action, Action then) {
  Run(DoUntilRoutine(std::move(condition), std::move(action), std::move(then)));
}

void Delayer::DoLateUntil(Condition condition, Action action, Action then) {
  Run(DoLateUntilRoutine(std::move(condition), std::move(action), std::move(then)));
}

// The lambdas hold a Ref, not the raw pointer, because the object may be destroyed between frames.
// A null object counts as gone at the first test, so action never runs.
void Delayer::UpdateObject(platform::GameObject* gameObject, Action action) {
  platform::Ref<platform::GameObject> g(gameObject);
  DoUntil([g] { return Gone(g); },
          [g, action = std::move(action)] {
            if (!Gone(g) && g->activeInHierarchy()) action();
          });
}

void Delayer::LateUpdateObject(platform::GameObject* gameObject, Action action) {
  platform::Ref<platform::GameObject> g(gameObject);
  DoLateUntil([g] { return Gone(g); },
              [g, action = std::move(action)] {
                // The object was tested before the wait for the end of the frame and may have been
                // destroyed since, so it is tested again here.
                if (!Gone(g) && g->activeInHierarchy()) action();
              });
}

void Delayer::DoNextFrame(Action action) { DoAfterFrames(1, std::move(action)); }

void Delayer::DoAfterFrames(int count, Action action) { Run(DoAfterFramesRoutine(count, std::move(action))); }

void Delayer::DoAfterDelay(float delay, Action action) { Run(DoAfterDelayRoutine(delay, std::move(action), false)); }

void Delayer::DoAfterDelayUnscaled(float delay, Action action) {
  Run(DoAfterDelayRoutine(delay, std::move(action), true));
}

void Delayer::DoRepeating(float duration, Action action) { Run(DoRepeatingRoutine(duration, std::move(action), false)); }

void Delayer::DoRepeatingUnscaled(float duration, Action action) {
  Run(DoRepeatingRoutine(duration, std::move(action), true));
}

void Delayer::DoRepeatingInterval(float interval, Action action) {
  Run(DoRepeatingIntervalRoutine(interval, std::move(action), false));
}

void Delayer::DoRepeatingIntervalUnscaled(float interval, Action action) {
  Run(DoRepeatingIntervalRoutine(interval, std::move(action), true));
}

void Delayer::Animate(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), false, std::nullopt));
}

void Delayer::AnimateUnscaled(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), true, std::nullopt));
}

void Delayer::AnimateEaseInOut(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), false, Co::GetCurve(Co::Ease::InOut)));
}

void Delayer::AnimateEaseInOutUnscaled(float duration, FloatAction action) {
  Run(AnimateRoutine(duration, std::move(action), {}, true, Co::GetCurve(Co::Ease::InOut)));
}

void Delayer::AnimateEaseIn(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), false, EdgeHelpers::EaseIn()));
}

void Delayer::AnimateEaseInUnscaled(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), true, EdgeHelpers::EaseIn()));
}

void Delayer::AnimateEaseOut(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), false, EdgeHelpers::EaseOut()));
}

void Delayer::AnimateEaseOutUnscaled(float duration, FloatAction action) {
  Run(AnimateRoutine(duration, std::move(action), {}, true, EdgeHelpers::EaseOut()));
}

void Delayer::AnimateEaseOutElastic(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), false, EdgeHelpers::EaseOutElastic()));
}

void Delayer::AnimateEaseOutElasticUnscaled(float duration, FloatAction action, Action then) {
  Run(AnimateRoutine(duration, std::move(action), std::move(then), true, EdgeHelpers::EaseOutElastic()));
}

// ---- Routines -----------------------------------------------------------------------

platform::Routine Delayer::DoWhenRoutine(Condition condition, Action action) {
  while (!condition()) co_await NextFrame{};
  action();
}

platform::Routine Delayer::DoUntilRoutine(Condition condition, Action action, Action then) {
  while (!condition()) {
    action();
    co_await NextFrame{};
  }
  if (then) then();
}

platform::Routine Delayer::DoLateUntilRoutine(Condition condition, Action action, Action then) {
  while (!condition()) {
    co_await EndOfFrame{};
    action();
    co_await NextFrame{};
  }
  if (then) then();
}

platform::Routine Delayer::DoAfterFramesRoutine(int count, Action action) {
  for (int i = 0; i < count; ++i) co_await NextFrame{};
  action();
}

platform::Routine Delayer::DoAfterDelayRoutine(float delay, Action action, bool unscaled) {
  // The start is read before the first wait, and the loop waits at least one frame even for a
  // delay of 0 or less. With delay 0.5 and frames of 0.2 s the elapsed times are 0.2, 0.4 and 0.6,
  // so action runs on the third frame.
  double start = Clock(unscaled);
  do {
    co_await NextFrame{};
  } while (Clock(unscaled) - start < delay);
  action();
}

platform::Routine Delayer::DoRepeatingRoutine(float duration, Action action, bool unscaled) {
  // Counts down by frame time, so the number of calls depends on the frame rate: duration 0.05
  // with dt 0.02 leaves 0.05, 0.03, 0.01 and then -0.01, giving three calls. While dt is 0 nothing
  // is subtracted and action keeps running each frame.
  float remaining = duration;
  while (remaining > 0) {
    action();
    remaining -= Dt(unscaled);
    co_await NextFrame{};
  }
}

platform::Routine Delayer::DoRepeatingIntervalRoutine(float interval, Action action, bool unscaled) {
  for (;;) {
    action();
    // Read afresh after each action, so overshoot is not carried over: interval 1 with 0.4 s
    // frames fires every 1.2 s. An interval of 0 or less fires every frame.
    double start = Clock(unscaled);
    do {
      co_await NextFrame{};
    } while (Clock(unscaled) - start < interval);
  }
}

platform::Routine Delayer::AnimateRoutine(float duration, FloatAction action, Action then, bool unscaled,
                                          std::optional<AnimationCurve> curve) {
  // The step is added before the first call, so duration 0.1 with dt 0.04 gives 0.4, 0.8 and 1,
  // without a call for 0. p itself stays linear; the curve shapes only the value passed on, so a
  // curve that overshoots 1 cannot end the loop early.
  float p = 0;
  for (;;) {
    // A zero (or negative) duration finishes in one call.
    p = duration > 0 ? AddClamped(p, Dt(unscaled) / duration) : 1.0f;
    action(curve ? curve->Evaluate(p) : p);
    co_await NextFrame{};
    if (p >= 1) break;
  }
  if (then) then();
}

}  // namespace Zenn
