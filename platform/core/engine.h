#pragma once
// The frame loop. One frame, in order:
//   time → PreFrame hooks (window events, input scripts) → input applied → AfterInput hooks
//   (asset completions, UI pointer routing) → zero or more fixed steps (each: Start pass,
//   FixedUpdate, Physics hooks, routines waiting for the physics step) → AfterFixedSteps
//   hooks (physics interpolation) → Start pass → Update → routines waiting for the next
//   frame → LateUpdate → Render hooks → routines waiting for the end of the frame →
//   deferred destruction → PostFrame hooks → pending scene load.
// No exception escapes Frame(): failing hooks and routines are logged and dropped.
#include <functional>
#include <vector>

namespace platform {

class Engine {
 public:
  enum class Hook { PreFrame, AfterInput, Physics, AfterFixedSteps, Render, PostFrame };
  // Subsystems register themselves here (physics world step and contact delivery,
  // the renderer, input backends). Returns an id for RemoveHook.
  static int AddHook(Hook where, std::function<void()> fn);
  static void RemoveHook(int id);

  // Runs one frame of unscaledDt seconds.
  static void Frame(float unscaledDt);

  static void Quit() { quitRequested() = true; }
  static bool& quitRequested();

  // Destroys every object and routine and resets time and input (tests, shutdown).
  static void Reset();
};

}  // namespace platform
