#pragma once
// The older fire-and-forget way to run an action later or over time. Each operation is
// one call that starts a routine on the "Delayer" host (kept across scene loads) and
// returns nothing; it cannot be stopped, so make its actions harmless instead (the
// object-bound forms end by themselves once their object is destroyed).
//
// Unlike routine chains, the first part runs inside the call: conditions are first
// tested, and first actions first called, before the call returns. "Each frame" below
// means the resume point after the per-frame updates. Errors in actions are not caught:
// the operation ends and the frame loop logs it. Prefer routine chains (co.h) in new code.
#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "zenn/animation_curve.h"

namespace Zenn {

class Delayer : public platform::Component {
 public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;
  using FloatAction = std::function<void(float)>;

  static Delayer* instance();

  // Tests condition at once and then each frame; the first time it holds, calls action.
  static void DoWhen(Condition condition, Action action);
  // At once and then each frame: if condition holds, then() and end; else action().
  static void DoUntil(Condition condition, Action action, Action then = {});
  // Tests condition at once and then each frame; while false, action runs at the end of
  // that frame (after rendering); once it holds, then() and end.
  static void DoLateUntil(Condition condition, Action action, Action then = {});
  // Each frame until the object is destroyed: action while it is active in the scene.
  static void UpdateObject(platform::GameObject* gameObject, Action action);
  // At the end of each frame until the object is destroyed: action while it is active.
  static void LateUpdateObject(platform::GameObject* gameObject, Action action);
  static void DoNextFrame(Action action);
  // count frames later; at once when count <= 0.
  static void DoAfterFrames(int count, Action action);
  // In the first later frame (never the calling one) by which delay seconds have passed
  // on the scaled game clock.
  static void DoAfterDelay(float delay, Action action);
  // The same on the unscaled clock (the frame loop's real time).
  static void DoAfterDelayUnscaled(float delay, Action action);
  // While the remaining time is above 0: action, subtract dt, next frame. First call at once.
  static void DoRepeating(float duration, Action action);
  static void DoRepeatingUnscaled(float duration, Action action);
  // action at once, then again every interval seconds (as DoAfterDelay), for ever.
  static void DoRepeatingInterval(float interval, Action action);
  static void DoRepeatingIntervalUnscaled(float interval, Action action);
  // At once and then each frame: p = min(p + dt / duration, 1), action(p); then() one
  // frame after the call with 1.
  static void Animate(float duration, FloatAction action, Action then = {});
  static void AnimateUnscaled(float duration, FloatAction action, Action then = {});
  // As Animate, action receiving the eased value.
  static void AnimateEaseInOut(float duration, FloatAction action, Action then = {});
  static void AnimateEaseInOutUnscaled(float duration, FloatAction action);
  static void AnimateEaseIn(float duration, FloatAction action, Action then = {});
  static void AnimateEaseInUnscaled(float duration, FloatAction action, Action then = {});
  static void AnimateEaseOut(float duration, FloatAction action, Action then = {});
  static void AnimateEaseOutUnscaled(float duration, FloatAction action);
  static void AnimateEaseOutElastic(float duration, FloatAction action, Action then = {});
  static void AnimateEaseOutElasticUnscaled(float duration, FloatAction action, Action then = {});

 private:
  static platform::Ref<Delayer> _instance;

  static void Run(platform::Routine routine);
  static float Dt(bool unscaled);
  static double Clock(bool unscaled);

  // Routine bodies: static, parameters by value (a coroutine keeps its parameters).
  static platform::Routine DoWhenRoutine(Condition condition, Action action);
  static platform::Routine DoUntilRoutine(Condition condition, Action action, Action then);
  static platform::Routine DoLateUntilRoutine(Condition condition, Action action, Action then);
  static platform::Routine DoAfterFramesRoutine(int count, Action action);
  static platform::Routine DoAfterDelayRoutine(float delay, Action action, bool unscaled);
  static platform::Routine DoRepeatingRoutine(float duration, Action action, bool unscaled);
  static platform::Routine DoRepeatingIntervalRoutine(float interval, Action action, bool unscaled);
  // Without a curve the action gets p itself.
  static platform::Routine AnimateRoutine(float duration, FloatAction action, Action then, bool unscaled,
                                          std::optional<AnimationCurve> curve);
};

}  // namespace Zenn
