/*
 * Runs chains of timed steps as coroutines on one persistent host object. The building calls only
 * queue closures; Start launches Drive, which waits for the end of the frame, records the queue
 * for looping and calls Advance. Advance pops one step and begins it, and that step calls Advance
 * again when it is done, so control passes along until the queue is empty. The running coroutine's
 * shared pointer keeps the chain alive, and the stopped flag keeps further steps from beginning.
 */
#include "zenn/co.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "zenn/style.h"

namespace Zenn {

using platform::EndOfFrame;
using platform::NextFixedStep;
using platform::NextFrame;
using platform::Time;

platform::Ref<Co> Co::_instance;

namespace {

// p + step, held at 1. Written so that a NaN step (0 / 0 with the clock standing still)
// gives 1, which makes a zero-length animation finish instead of reporting garbage.
float AddClamped(float p, float step) {
  float next = p + step;
  return next < 1 ? next : 1.0f;
}

const char* const kAnimateErrorPrefix = "Co.Animate - stopped animation due to error: ";

// Rethrowing is the only way to get at the exception's type and text. The pointer must not be
// null.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Evaluates the curve and calls the action; false (after logging) if either failed.
bool CallAnimation(const Co::FloatAction& action, const std::optional<AnimationCurve>& curve, float p,
                   int easeValue) {
  try {
    // Thrown inside the try so that a missing curve takes the same logging path as a failing
    // action.
    if (!curve) throw std::invalid_argument("no curve for ease " + std::to_string(easeValue));
    action(curve->Evaluate(p));
    return true;
  } catch (...) {
    platform::Debug::Log(Style::Yellow(kAnimateErrorPrefix) + Describe(std::current_exception()));
    return false;
  }
}

}  // namespace

// ---- Host ---------------------------------------------------------------------------

Co* Co::instance() {
  Co* host = _instance.get();
  // A non-empty reference is not enough: a host with destruction requested, or whose object is
  // destroyed, is replaced too, so new routines go to a living object.
  if (!host || host->destroyRequested_ || host->gameObject()->destroyed()) {
    auto* g = platform::GameObject::Create("Co Daemon");
    host = g->AddComponent<Co>();
    platform::GameObject::DontDestroyOnLoad(g);
    _instance = host;
  }
  return host;
}

void Co::StartCo(platform::Routine routine) { instance()->gameObject()->StartCoroutine(std::move(routine)); }

// ---- Entry points -------------------------------------------------------------------

Co::RoutinePtr Co::Wait(float time) { return Routine::Create()->Wait(time)->Start(); }
// Callers may drop the returned pointer at once, because Start has already handed a shared pointer
// to Drive.
Co::RoutinePtr Co::WaitForFrames(int frameCount) { return Routine::Create()->WaitForFrames(frameCount)->Start(); }
Co::RoutinePtr Co::WaitOneFrame() { return WaitForFrames(1); }
Co::RoutinePtr Co::WaitUntilEndOfFrame() { return Routine::Create()->WaitUntilEndOfFrame()->Start(); }
Co::RoutinePtr Co::WaitUntil(Condition condition) {
  return Routine::Create()->WaitUntil(std::move(condition))->Start();
}
Co::RoutinePtr Co::DoUntil(Condition condition, Action action) {
  return Routine::Create()->DoUntil(std::move(condition), std::move(action))->Start();
}
Co::RoutinePtr Co::DoForDuration(float duration, Action action) {
  return Routine::Create()->DoForDuration(duration, std::move(action))->Start();
}
Co::RoutinePtr Co::Animate(float duration, FloatAction action, Ease ease) {
  return Routine::Create()->Animate(duration, std::move(action), ease)->Start();
}
Co::RoutinePtr Co::Animate(float duration, FloatAction action, AnimationCurve animationCurve) {
  return Routine::Create()->Animate(duration, std::move(action), std::move(animationCurve))->Start();
}
Co::RoutinePtr Co::AnimateFixed(float duration, FloatAction action, Ease ease) {
  return Routine::Create()->AnimateFixed(duration, std::move(action), ease)->Start();
}
Co::RoutinePtr Co::AnimateFixed(float duration, FloatAction action, AnimationCurve animationCurve) {
  return Routine::Create()->AnimateFixed(duration, std::move(action), std::move(animationCurve))->Start();
}

// Squash and Hump finish on the key 1, 0 where the other eases finish on 1, 1, so an animation
// using them leaves its target back at the starting value.
std::optional<AnimationCurve> Co::GetCurve(Ease ease) {
  switch (ease) {
    case Ease::Linear: return AnimationCurve{{0, 0, 0, 1}, {1, 1, 1, 0}};
    case Ease::In: return AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 0}};
    case Ease::Out: return AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}};
    case Ease::InOut: return AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    case Ease::OutElastic:
      // Overshoots to 1.1 and dips to 0.95 before settling at 1, so the action has to accept
      // values above 1.
      return AnimationCurve{{0, 0, 0, 3.5f}, {0.63f, 1.1f, 0, 0}, {0.88f, 0.95f, 0, 0}, {1, 1, 0, 0}};
    case Ease::Squash: return AnimationCurve{{0, 0, 0, 4}, {0.25f, 1, 0, 0}, {1, 0, 0, 0}};
    case Ease::Hump: return AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  }
  // Reached when a number outside the enumeration was cast to Ease. CallAnimation turns the
  // missing curve into a logged error on the animation's first frame.
  return std::nullopt;
}

// ---- Chain building -----------------------------------------------------------------

Co::RoutinePtr Co::Routine::Create() { return std::make_shared<Routine>(Token{}); }

// Steps capture the raw chain: whoever begins a step holds the chain, and a pointer back
// to itself inside its own queue would keep it alive for ever.
Co::RoutinePtr Co::Routine::Wait(float time) {
  // Nothing runs at this point: the coroutine is created only when Advance calls the closure, so
  // the wait is timed from the moment its turn comes.
  actionQueue.push_back([this, time] { StartOnHost(WaitRoutine(Self(), time)); });
  return Self();
}

Co::RoutinePtr Co::Routine::WaitForFrames(int frameCount) {
  actionQueue.push_back([this, frameCount] {
    // With no frames to wait, no routine is started and the next step begins within the same call.
    if (frameCount <= 0) Advance();
    else StartOnHost(WaitForFramesRoutine(Self(), frameCount));
  });
  return Self();
}

Co::RoutinePtr Co::Routine::WaitUntilEndOfFrame() {
  actionQueue.push_back([this] { StartOnHost(WaitUntilEndOfFrameRoutine(Self())); });
  return Self();
}

Co::RoutinePtr Co::Routine::WaitUntil(Condition condition) {
  actionQueue.push_back([this, condition = std::move(condition)] {
    StartOnHost(WaitUntilRoutine(Self(), condition));
  });
  return Self();
}

Co::RoutinePtr Co::Routine::DoUntil(Condition condition, Action action) {
  actionQueue.push_back([this, condition = std::move(condition), action = std::move(action)] {
    StartOnHost(DoUntilRoutine(Self(), condition, action));
  });
  return Self();
}

Co::RoutinePtr Co::Routine::DoForDuration(float duration, Action action) {
  actionQueue.push_back([this, duration, action = std::move(action)] {
    StartOnHost(DoForDurationRoutine(Self(), duration, action));
  });
  return Self();
}

Co::RoutinePtr Co::Routine::FrameByFrame(int frameCount, IntAction action) {
  actionQueue.push_back([this, frameCount, action = std::move(action)] {
    StartOnHost(FrameByFrameRoutine(Self(), frameCount, action));
  });
  return Self();
}

Co::RoutinePtr Co::Routine::Animate(float duration, FloatAction action, Ease ease) {
  return AppendAnimation(duration, std::move(action), CurveSource{ease, {}}, false);
}
Co::RoutinePtr Co::Routine::Animate(float duration, FloatAction action, AnimationCurve animationCurve) {
  return AppendAnimation(duration, std::move(action), CurveSource{std::nullopt, std::move(animationCurve)}, false);
}
Co::RoutinePtr Co::Routine::AnimateFixed(float duration, FloatAction action, Ease ease) {
  return AppendAnimation(duration, std::move(action), CurveSource{ease, {}}, true);
}
Co::RoutinePtr Co::Routine::AnimateFixed(float duration, FloatAction action, AnimationCurve animationCurve) {
  return AppendAnimation(duration, std::move(action), CurveSource{std::nullopt, std::move(animationCurve)}, true);
}

Co::RoutinePtr Co::Routine::AppendAnimation(float duration, FloatAction action, CurveSource curve, bool fixed) {
  actionQueue.push_back([this, duration, action = std::move(action), curve = std::move(curve), fixed] {
    StartOnHost(AnimateRoutine(Self(), duration, action, curve, fixed));
  });
  return Self();
}

Co::RoutinePtr Co::Routine::Then(Action action) {
  actionQueue.push_back([this, action = std::move(action)] {
    // Keep the chain alive across the action: it may drop the caller's last pointer.
    RoutinePtr hold = Self();
    // An exception here leaves before Advance, so the following steps do not begin.
    action();
    // Needs no check of what the action did: if it stopped the chain, Advance begins nothing.
    // Consecutive Then steps run nested inside one another, all in the same frame.
    Advance();
  });
  return Self();
}

Co::RoutinePtr Co::Routine::If(Condition condition) {
  actionQueue.push_back([this, condition = std::move(condition)] {
    RoutinePtr hold = Self();
    // On a false condition the remaining steps stay queued, but nothing calls Advance for them any
    // more unless Start is called again.
    if (condition()) Advance();
    else running = false;
  });
  return Self();
}

Co::RoutinePtr Co::Routine::Unscaled() {
  // The timed steps read this flag every frame, so a change also affects a step already under way.
  unscaled = true;
  return Self();
}

// ---- Running ------------------------------------------------------------------------

Co::RoutinePtr Co::Routine::Start() {
  if (stopped) return Self();
  running = true;
  // Call Start once per chain, and not on one returned by the entry points, which have done so
  // already: a second driver would take steps off the same queue alongside the first.
  StartOnHost(Drive(Self()));
  return Self();
}

void Co::Routine::Stop() {
  stopped = true;
  running = false;
  actionQueue = {};
  pendingLoops_ = 0;
}

void Co::Routine::Loop(int loopCount) {
  if (stopped || loopCount <= 1) return;
  if (!begun_) {
    // Steps may still be appended in this frame, so the extra passes are only counted here and
    // Drive queues them later. Calls add up: Loop(2) twice gives three passes.
    pendingLoops_ += loopCount - 1;
    return;
  }
  if (!running) return;
  // The copies go behind what is left of the current pass: with A, B, C and A in progress, Loop(2)
  // leaves B, C, A, B, C. A step that itself calls Loop(2) is queued again with each pass, so the
  // chain repeats until stopped.
  for (int i = 1; i < loopCount; ++i) actionQueue.insert(actionQueue.end(), allActions.begin(), allActions.end());
}

void Co::Routine::Advance() {
  // A stopped chain does nothing more, also with steps appended after the Stop.
  if (stopped || actionQueue.empty()) {
    // Appending to an ended chain does not revive it; the new steps wait in the queue until
    // another Start.
    running = false;
    return;
  }
  // Take the step off first: beginning it may append to, or Stop() and clear, the queue.
  Step step = std::move(actionQueue.front());
  actionQueue.pop_front();
  // The local copy keeps the closure alive while it runs. Several further steps may have begun by
  // the time this returns, so nothing after it relies on the chain's state.
  step();
}

void Co::Routine::StartOnHost(platform::Routine routine) { Co::StartCo(std::move(routine)); }

float Co::Routine::DeltaTime() const { return unscaled ? Time::unscaledDeltaTime() : Time::deltaTime(); }
float Co::Routine::FixedDeltaTime() const {
  return unscaled ? Time::fixedUnscaledDeltaTime() : Time::fixedDeltaTime();
}

platform::Routine Co::Routine::Drive(RoutinePtr self) {
  // Everything appended in the frame the chain was built belongs to it.
  co_await EndOfFrame{};
  // From here on Loop adds to the queue directly. This has to be set before Advance, since the
  // first step may call Loop.
  self->begun_ = true;
  // Taken before the extra passes are added, so it holds exactly one pass: A, B with Loop(3) is
  // recorded as A, B and queued as A, B, A, B, A, B. These are copies, so state a callable holds
  // by value starts afresh in each pass.
  self->allActions.assign(self->actionQueue.begin(), self->actionQueue.end());
  for (; self->pendingLoops_ > 0; --self->pendingLoops_)
    self->actionQueue.insert(self->actionQueue.end(), self->allActions.begin(), self->allActions.end());
  // Stopped in the frame it was built: nothing runs.
  if (!self->stopped && !self->actionQueue.empty()) self->Advance();
}

platform::Routine Co::Routine::WaitRoutine(RoutinePtr self, float time) {
  float p = 0;
  // With time 1, speed 1 and steady deltas of 0.25, p reaches 1 on the fourth addition and the
  // next step begins one frame after that. Speed is read every frame; at 0 the wait stands still.
  while (p < 1) {
    // A zero (or negative) wait makes p infinite at once: the next step begins next frame.
    p = time > 0 ? p + self->speed * (self->DeltaTime() / time) : std::numeric_limits<float>::infinity();
    co_await NextFrame{};
  }
  self->Advance();
}

platform::Routine Co::Routine::WaitForFramesRoutine(RoutinePtr self, int frameCount) {
  // Counts frames only, so neither speed nor unscaled time affects it.
  for (int i = 0; i < frameCount; ++i) co_await NextFrame{};
  self->Advance();
}

platform::Routine Co::Routine::WaitUntilEndOfFrameRoutine(RoutinePtr self) {
  co_await EndOfFrame{};
  self->Advance();
}

platform::Routine Co::Routine::WaitUntilRoutine(RoutinePtr self, Condition condition) {
  while (!condition()) co_await NextFrame{};
  // If the condition holds at the first test, no frame passes before the next step. After a Stop
  // the polling still goes on until it holds, so the condition must remain callable.
  self->Advance();
}

platform::Routine Co::Routine::DoUntilRoutine(RoutinePtr self, Condition condition, Action action) {
  while (!condition()) {
    // Leaving without Advance is enough, as Stop has already cleared running and the queue. The
    // condition is still tested once more after a Stop.
    if (self->stopped) co_return;
    action();
    co_await NextFrame{};
  }
  self->Advance();
}

platform::Routine Co::Routine::DoForDurationRoutine(RoutinePtr self, float duration, Action action) {
  float e = 0;
  while (e < duration) {
    if (self->stopped) co_return;
    action();
    // Added after the action, so the first call happens at elapsed 0: duration 1 with deltas of
    // 0.3 gives four calls, at 0, 0.3, 0.6 and 0.9. A duration of zero gives none and advances at
    // once.
    e += self->DeltaTime() * self->speed;
    co_await NextFrame{};
  }
  self->Advance();
}

platform::Routine Co::Routine::FrameByFrameRoutine(RoutinePtr self, int frameCount, IntAction action) {
  for (int i = 0; i < frameCount; ++i) {
    if (self->stopped) co_return;
    action(i);
    co_await NextFrame{};
  }
  // The next step begins one frame after the last call, or at once when frameCount is zero or
  // negative.
  self->Advance();
}

platform::Routine Co::Routine::AnimateRoutine(RoutinePtr self, float duration, FloatAction action,
                                              CurveSource source, bool fixed) {
  // The ease's curve is built when the step begins.
  std::optional<AnimationCurve> curve = source.ease ? GetCurve(*source.ease) : std::optional(source.curve);
  // Used only in the error text. A given curve is always present, so its 0 is never reported.
  int easeValue = source.ease ? static_cast<int>(*source.ease) : 0;
  float p = 0;
  while (p < 1) {
    if (self->stopped) co_return;
    // Time is added before the first call, so the action does not see the curve at 0: duration 1
    // with deltas of 0.25 gives 0.25, 0.5, 0.75 and 1. Callers that need the starting pose must
    // set it themselves.
    float dt = fixed ? self->FixedDeltaTime() : self->DeltaTime();
    // A zero (or negative) duration finishes in one call, with the curve's value at 1.
    p = duration > 0 ? AddClamped(p, self->speed * (dt / duration)) : 1.0f;
    // A failed animation ends the chain here and leaves running set; see CallAnimation.
    if (!CallAnimation(action, curve, p, easeValue)) co_return;
    // Also waited after the final call, so the end value stands for one frame or physics step
    // before the next step begins.
    if (fixed) co_await NextFixedStep{};
    else co_await NextFrame{};
  }
  self->Advance();
}

}  // namespace Zenn
