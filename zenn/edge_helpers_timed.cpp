/*
 * Gives short names to the Delayer's timed calls, runs two kinds of counted loop, and hands out
 * eased curves. Times and While finish before they return, while the Seconds and SecondAnimation
 * families pass their callbacks on to Delayer. The curve functions return by value what
 * Co::GetCurve points to.
 */
#include "zenn/edge_helpers_timed.h"

#include <utility>

#include "platform/core/debug.h"
#include "zenn/co.h"
#include "zenn/delayer.h"

namespace Zenn::EdgeHelpers {

// A count of zero or less calls nothing. With a positive count, an empty action throws
// std::bad_function_call.
void Times(int count, const std::function<void()>& action) {
  for (int i = 0; i < count; ++i) action();
}

void While(int maxCount, const std::function<bool()>& condition, const std::function<void()>& action) {
  for (int i = 0; i < maxCount; ++i) {
    // Tested before each round, so a condition that starts out false means action never runs.
    if (!condition()) return;
    action();
  }
  // Reached whenever the rounds run out. With maxCount 3 and a condition that turns false during
  // the third action, the condition isn't asked again and the warning still appears; a maxCount of
  // 0 warns straight away.
  platform::Debug::LogWarning("While loop ended early to prevent crashing - consider changing your code!");
}

void Seconds(float seconds, std::function<void()> action) { Delayer::DoAfterDelay(seconds, std::move(action)); }
// With both a float and an int overload, a double such as 0.5 is ambiguous and won't compile;
// callers write 0.5f.
void Seconds(int seconds, std::function<void()> action) {
  Delayer::DoAfterDelay(static_cast<float>(seconds), std::move(action));
}
void SecondsUnscaled(float seconds, std::function<void()> action) {
  Delayer::DoAfterDelayUnscaled(seconds, std::move(action));
}
void SecondsUnscaled(int seconds, std::function<void()> action) {
  Delayer::DoAfterDelayUnscaled(static_cast<float>(seconds), std::move(action));
}

void SecondAnimation(float seconds, std::function<void(float)> action, std::function<void()> then) {
  Delayer::Animate(seconds, std::move(action), std::move(then));
}
void SecondAnimation(int seconds, std::function<void(float)> action, std::function<void()> then) {
  Delayer::Animate(static_cast<float>(seconds), std::move(action), std::move(then));
}
void SecondAnimationUnscaled(float seconds, std::function<void(float)> action, std::function<void()> then) {
  Delayer::AnimateUnscaled(seconds, std::move(action), std::move(then));
}
void SecondAnimationUnscaled(int seconds, std::function<void(float)> action, std::function<void()> then) {
  Delayer::AnimateUnscaled(static_cast<float>(seconds), std::move(action), std::move(then));
}

// The result is dereferenced directly, so GetCurve has to return a curve for each ease named here.
AnimationCurve EaseIn() { return *Co::GetCurve(Co::Ease::In); }
AnimationCurve EaseOut() { return *Co::GetCurve(Co::Ease::Out); }
AnimationCurve EaseOutElastic() { return *Co::GetCurve(Co::Ease::OutElastic); }
AnimationCurve Squash() { return *Co::GetCurve(Co::Ease::Squash); }
AnimationCurve EaseIn(const AnimationCurve&) { return EaseIn(); }
AnimationCurve EaseOut(const AnimationCurve&) { return EaseOut(); }
AnimationCurve EaseOutElastic(const AnimationCurve&) { return EaseOutElastic(); }
AnimationCurve Squash(const AnimationCurve&) { return Squash(); }

}  // namespace Zenn::EdgeHelpers
