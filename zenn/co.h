#pragma once
// Routine chains: every timed effect of the game is a fluent sequence of steps that runs
// one after another across frames, e.g.
//
//   Co::Wait(0.5f)->Animate(1, Fade, Co::Ease::Out)->WaitUntil(Ready)->Then(Go);
//
// The entry points create a chain with its first step and start it; the steps are
// appended in the frame the chain is built and the first one begins at the end of that
// frame, after rendering. Keep the returned chain only if you may want to Stop() it.
//
// A chain is owned jointly by the routine of its current step and by whoever kept the
// returned pointer; nothing else lists chains. All steps run as routines on one host
// object ("Co Daemon") that survives scene loads, so a chain outlives the scene that
// built it: animate objects through Ref handles. An error inside an animation is logged
// in yellow and ends that chain only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "zenn/animation_curve.h"

namespace Zenn {

class Co : public platform::Component {
 public:
  enum class Ease : int32_t { Linear = 0, In = 1, Out = 2, InOut = 3, OutElastic = 4, Squash = 5, Hump = 6 };

  class Routine;
  using RoutinePtr = std::shared_ptr<Routine>;
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;
  using FloatAction = std::function<void(float)>;
  using IntAction = std::function<void(int)>;

  // The host all chains run on; created ("Co Daemon", kept across scene loads) on first
  // use and again whenever the previous one was destroyed.
  static Co* instance();

  // Each creates a new chain, appends the step of that name (see Routine) and starts it.
  static RoutinePtr Wait(float time);
  static RoutinePtr WaitForFrames(int frameCount);
  static RoutinePtr WaitOneFrame();
  static RoutinePtr WaitUntilEndOfFrame();
  static RoutinePtr WaitUntil(Condition condition);
  static RoutinePtr DoUntil(Condition condition, Action action);
  static RoutinePtr DoForDuration(float duration, Action action);
  static RoutinePtr Animate(float duration, FloatAction action, Ease ease = Ease::Linear);
  static RoutinePtr Animate(float duration, FloatAction action, AnimationCurve animationCurve);
  static RoutinePtr AnimateFixed(float duration, FloatAction action, Ease ease = Ease::Linear);
  static RoutinePtr AnimateFixed(float duration, FloatAction action, AnimationCurve animationCurve);

  // A new curve for the ease on every call; nothing for a value outside the enumeration.
  static std::optional<AnimationCurve> GetCurve(Ease ease);

  // Starts any routine on the host.
  static void StartCo(platform::Routine routine);

 private:
  static platform::Ref<Co> _instance;
};

class Co::Routine : public std::enable_shared_from_this<Co::Routine> {
 public:
  // A step begins when called; it advances the chain itself when it ends normally.
  using Step = std::function<void()>;

  std::deque<Step> actionQueue;  // steps not yet begun, in order of appending
  std::vector<Step> allActions;  // the whole queue as it was when the chain began (for Loop)
  bool running = false;          // set by Start; cleared at the end, by a failed If, by Stop
  float speed = 1;               // multiplies time progress of the timed steps
  bool stopped = false;          // set by Stop, never cleared
  bool unscaled = false;         // every timed step uses unscaled time

  // Chains are only ever held by shared pointer; use the Co entry points, or Create().
  static RoutinePtr Create();

  // Waits while p < 1, adding speed * dt / time each frame (first addition at once).
  RoutinePtr Wait(float time);
  // Waits frameCount frames; advances at once when frameCount <= 0.
  RoutinePtr WaitForFrames(int frameCount);
  RoutinePtr WaitUntilEndOfFrame();
  // Polls condition now and then once per frame.
  RoutinePtr WaitUntil(Condition condition);
  // Until condition holds: action, then the next frame. Never calls action if it holds at once.
  RoutinePtr DoUntil(Condition condition, Action action);
  // Calls action once per frame while the elapsed seconds are below duration.
  RoutinePtr DoForDuration(float duration, Action action);
  // Calls action(0) .. action(frameCount - 1), one per frame, the first at once.
  RoutinePtr FrameByFrame(int frameCount, IntAction action);
  // Each frame: p = min(p + speed * dt / duration, 1), action(curve(p)); ends after p = 1.
  RoutinePtr Animate(float duration, FloatAction action, Ease ease = Ease::Linear);
  RoutinePtr Animate(float duration, FloatAction action, AnimationCurve animationCurve);
  // As Animate, stepped with the physics step.
  RoutinePtr AnimateFixed(float duration, FloatAction action, Ease ease = Ease::Linear);
  RoutinePtr AnimateFixed(float duration, FloatAction action, AnimationCurve animationCurve);
  RoutinePtr Then(Action action);
  // Goes on only if condition holds; otherwise the chain ends here (running cleared).
  RoutinePtr If(Condition condition);
  // All timed steps of the chain use unscaled time, also those already appended.
  RoutinePtr Unscaled();

  // Sets running and starts the driver; the entry points call it. A stopped chain stays stopped.
  RoutinePtr Start();
  // No queued step will begin, nor any appended later; the current step ends at its next
  // resume (animations, DoUntil, DoForDuration, FrameByFrame) or runs out and finds
  // nothing to advance to.
  void Stop();
  // The whole sequence plays loopCount times in all: after the pass in progress, the
  // steps it began with are queued again loopCount - 1 times. Does nothing on a stopped
  // or finished chain, or with loopCount <= 1.
  void Loop(int loopCount);

 private:
  struct Token {};

 public:
  explicit Routine(Token) {}

 private:
  // The curve of an animation step: an ease (curve built when the step begins) or a given curve.
  struct CurveSource {
    std::optional<Ease> ease;
    AnimationCurve curve;
  };

  RoutinePtr Self() { return shared_from_this(); }
  // Takes the next step off the queue and begins it, or ends the chain.
  void Advance();
  float DeltaTime() const;
  float FixedDeltaTime() const;
  RoutinePtr AppendAnimation(float duration, FloatAction action, CurveSource curve, bool fixed);

  // Step bodies. Static, taking what they need by value: a coroutine keeps its parameters.
  static platform::Routine Drive(RoutinePtr self);
  static platform::Routine WaitRoutine(RoutinePtr self, float time);
  static platform::Routine WaitForFramesRoutine(RoutinePtr self, int frameCount);
  static platform::Routine WaitUntilEndOfFrameRoutine(RoutinePtr self);
  static platform::Routine WaitUntilRoutine(RoutinePtr self, Condition condition);
  static platform::Routine DoUntilRoutine(RoutinePtr self, Condition condition, Action action);
  static platform::Routine DoForDurationRoutine(RoutinePtr self, float duration, Action action);
  static platform::Routine FrameByFrameRoutine(RoutinePtr self, int frameCount, IntAction action);
  // Animate and AnimateFixed differ only in their clock: the frame's delta and the next
  // frame, or the physics step and the next step.
  static platform::Routine AnimateRoutine(RoutinePtr self, float duration, FloatAction action, CurveSource curve,
                                          bool fixed);
  static void StartOnHost(platform::Routine routine);

  bool begun_ = false;   // the driver has taken the first step
  int pendingLoops_ = 0;  // Loop called before the chain began
};

}  // namespace Zenn
