#pragma once
// Game time in the familiar engine model. The frame loop (Engine) advances it; everything
// else only reads it. During a fixed step, deltaTime() and time() report the fixed values.
#include <cstdint>

namespace platform {

class Time {
 public:
  static float time();               // scaled seconds since start (fixed time inside a fixed step)
  static float unscaledTime();
  static float deltaTime();          // scaled, capped; fixedDeltaTime inside a fixed step
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();     // the physics step in game time (0.02 s by default)
  static void SetFixedDeltaTime(float step);
  static float fixedUnscaledDeltaTime();  // the real time one physics step stands for
  static float fixedTime();
  static float timeSinceLevelLoad();
  static int64_t frameCount();
  static double realtimeSinceStartup();  // wall clock
  static float maximumDeltaTime();   // cap on one frame's delta
  static void SetMaximumDeltaTime(float cap);
  static bool inFixedTimeStep();
  // How far the frame is between the last physics step and the next (0..1), for drawing.
  static float fixedStepAlpha();

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Frame-loop side.
  struct State {
    double time = 0, unscaledTime = 0, fixedTime = 0, levelLoadTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    float fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
  };
  static State& state();
  static void Reset();
};

}  // namespace platform
