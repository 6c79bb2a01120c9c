#pragma once
// Timed shortcuts (forwarding to the delayer) and the eased curve builders.
// The letter-by-letter text reveals (MatrixEffect, MatrixEffectNumbers) live with the other
// text effects in extension_methods_effects.h.
#include <functional>

#include "zenn/animation_curve.h"

namespace Zenn::EdgeHelpers {

// Calls action count times, at once.
void Times(int count, const std::function<void()>& action);
// Up to maxCount rounds: stop when condition is false, else call action. Running all
// maxCount rounds writes a warning: the cap is there so a bad condition cannot hang a frame.
void While(int maxCount, const std::function<bool()>& condition, const std::function<void()>& action);

// The delayer's DoAfterDelay / DoAfterDelayUnscaled.
void Seconds(float seconds, std::function<void()> action);
void Seconds(int seconds, std::function<void()> action);
void SecondsUnscaled(float seconds, std::function<void()> action);
void SecondsUnscaled(int seconds, std::function<void()> action);

// The delayer's Animate / AnimateUnscaled: action(p) each frame, p from dt / seconds to 1.
void SecondAnimation(float seconds, std::function<void(float)> action, std::function<void()> then = {});
void SecondAnimation(int seconds, std::function<void(float)> action, std::function<void()> then = {});
void SecondAnimationUnscaled(float seconds, std::function<void(float)> action, std::function<void()> then = {});
void SecondAnimationUnscaled(int seconds, std::function<void(float)> action, std::function<void()> then = {});

// New curves with the keys of the routine-chain eases of the same names. The curve
// argument of the second forms is ignored (call sites write `c = EaseIn(c)`).
AnimationCurve EaseIn();
AnimationCurve EaseOut();
AnimationCurve EaseOutElastic();
AnimationCurve Squash();
AnimationCurve EaseIn(const AnimationCurve& unused);
AnimationCurve EaseOut(const AnimationCurve& unused);
AnimationCurve EaseOutElastic(const AnimationCurve& unused);
AnimationCurve Squash(const AnimationCurve& unused);

}  // namespace Zenn::EdgeHelpers
