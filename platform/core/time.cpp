/*
 * Answers time queries from one shared State, which callers can also write through state(). The
 * inFixedStep flag switches time(), deltaTime() and unscaledDeltaTime() to the fixed-step values,
 * so the same code works in either kind of update. Only realtimeSinceStartup bypasses the State
 * and reads the steady clock.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <chrono>

namespace platform {
namespace {
Time::State g_state;
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

Time::State& Time::state() { return g_state; }
void Time::Reset() {
  // The target frame rate is carried over; every other field returns to its default.
  int fps = g_state.targetFrameRate;
  g_state = State{};
  g_state.targetFrameRate = fps;
}

float Time::time() { return static_cast<float>(g_state.inFixedStep ? g_state.fixedTime : g_state.time); }
float Time::unscaledTime() { return static_cast<float>(g_state.unscaledTime); }
float Time::deltaTime() { return g_state.inFixedStep ? g_state.fixedDeltaTime : g_state.deltaTime; }
float Time::unscaledDeltaTime() {
  return g_state.inFixedStep ? fixedUnscaledDeltaTime() : g_state.unscaledDeltaTime;
}
float Time::smoothDeltaTime() { return g_state.smoothDeltaTime; }
float Time::timeScale() { return g_state.timeScale; }
void Time::SetTimeScale(float s) { g_state.timeScale = std::max(0.0f, s); }
float Time::fixedDeltaTime() { return g_state.fixedDeltaTime; }
// The positive minimum keeps the division in fixedStepAlpha valid.
void Time::SetFixedDeltaTime(float step) { g_state.fixedDeltaTime = std::max(0.0001f, step); }
float Time::fixedUnscaledDeltaTime() {
  // A 0.02 step at scale 0.5 takes 0.04 unscaled seconds; at scale 0 the step is returned as is,
  // avoiding a division by zero.
  return g_state.timeScale > 0 ? g_state.fixedDeltaTime / g_state.timeScale : g_state.fixedDeltaTime;
}
float Time::fixedTime() { return static_cast<float>(g_state.fixedTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(g_state.time - g_state.levelLoadTime); }
int64_t Time::frameCount() { return g_state.frameCount; }
double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}
float Time::maximumDeltaTime() { return g_state.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float cap) { g_state.maximumDeltaTime = std::max(0.001f, cap); }
bool Time::inFixedTimeStep() { return g_state.inFixedStep; }
float Time::fixedStepAlpha() {
  // An accumulator of 0.005 with a step of 0.02 gives 0.25.
  return std::clamp(g_state.fixedAccumulator / g_state.fixedDeltaTime, 0.0f, 1.0f);
}
int Time::targetFrameRate() { return g_state.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_state.targetFrameRate = fps; }

}  // namespace platform
