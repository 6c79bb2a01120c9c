/*
 * Scalar and vector maths on plain values: blending between two values, limiting, rounding to a
 * step, and spring smoothing that moves a value toward a target frame by frame. Most functions
 * depend on their arguments alone. The SmoothDamp overloads are the exception: they check a slot
 * number, take the frame's delta time and hand SmoothDampStep a reference into a shared velocity
 * array, so the speed survives from one call to the next. Bad steps and bad slots are logged and
 * replaced by a harmless result instead of stopping the caller.
 */
#include "zenn/edge_helpers_numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/time.h"

namespace Zenn::EdgeHelpers {
namespace {

// NaN fails both comparisons and comes back as NaN, so a NaN fraction passes through Lerp too.
float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Float to int without undefined behaviour: NaN gives 0, out-of-range values saturate.
int SaturatingInt(double v) {
  // NaN must be caught first: it fails both range tests below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// Returns the step to divide by, so callers assign the result back before using it. Step is float
// or int depending on the caller; op is the function name shown in the log.
template <typename Step>
Step CheckedStep(Step step, const char* op) {
  if (step == Step(0)) {
    platform::Debug::LogError(std::string("Error - ") + op + " - toTheNearest must not be 0, using 1");
    return Step(1);
  }
  return step;
}

// Must run before the slot arrays are indexed, as they have no bounds check of their own. kind
// only tells the log which of the three arrays was meant.
bool ValidSlot(int id, const char* kind) {
  if (id >= 0 && id < kSmoothDampSlots) return true;
  platform::Debug::LogError("Error - SmoothDamp - slot " + std::to_string(id) + " is outside 0.." +
                            std::to_string(kSmoothDampSlots - 1) + " (" + kind + ")");
  return false;
}

}  // namespace

float Lerp(float i, float a, float b) { return a + (b - a) * Clamp01(i); }
glm::vec3 Lerp(float i, const glm::vec3& a, const glm::vec3& b) { return a + (b - a) * Clamp01(i); }
glm::vec4 Lerp(float i, const glm::vec4& a, const glm::vec4& b) { return a + (b - a) * Clamp01(i); }
// Without the clamp the fraction may run past either end: LerpUnclamped(1.5, 2, 6) gives 8, where
// Lerp stops at 6.
float LerpUnclamped(float i, float a, float b) { return a + (b - a) * i; }
glm::vec3 LerpUnclamped(float i, const glm::vec3& a, const glm::vec3& b) { return a + (b - a) * i; }

// The range may run downwards: for value 2, a = 10, b = 0 this is -8 / -10 = 0.8. The equality
// test prevents a division by zero.
float InverseLerp(float value, float a, float b) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
float InverseLerpUnclamped(float value, float a, float b) { return a == b ? 0.0f : (value - a) / (b - a); }
float InverseLerpUnclamped(int value, float a, float b) {
  return InverseLerpUnclamped(static_cast<float>(value), a, b);
}

// The lower bound is tested first, so with min above max a value below min still gives min.
float Clamp(float f, float min, float max) { return f < min ? min : (f > max ? max : f); }
int Clamp(int f, int min, int max) { return f < min ? min : (f > max ? max : f); }
float Min(float f, float other) { return f < other ? f : other; }
float Max(float f, float other) { return f > other ? f : other; }
int Min(int f, int min) { return f < min ? f : min; }
int Max(int f, int max) { return f > max ? f : max; }
float Abs(float value) { return std::fabs(value); }
// -INT_MIN does not fit in an int, so that one value gives INT_MAX.
int Abs(int value) { return value == INT_MIN ? INT_MAX : (value < 0 ? -value : value); }
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }
int SignInt(float value) { return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0); }
float Sin01(float i) { return (std::sin(i) + 1.0f) / 2.0f; }
float ToFloat(int integer) { return static_cast<float>(integer); }

// std::nearbyint follows the current rounding mode, which is round-half-to-even unless
// someone changed it; nothing in the game does.
float Round(float value, float toTheNearest) {
  toTheNearest = CheckedStep(toTheNearest, "Round");
  // With a step of 5, 7.5 becomes 1.5, then 2, then 10; 12.5 becomes 2.5, then 2, and also gives
  // 10.
  return std::nearbyint(value / toTheNearest) * toTheNearest;
}

int RoundToInt(float value, int toTheNearest) {
  toTheNearest = CheckedStep(toTheNearest, "RoundToInt");
  float q = value / static_cast<float>(toTheNearest);
  // The multiplication is done in double so that a product beyond the int range reaches
  // SaturatingInt and saturates, rather than overflowing as an int.
  return SaturatingInt(static_cast<double>(std::nearbyint(q)) * toTheNearest);
}

float Floor(float value, float toTheNearest) {
  toTheNearest = CheckedStep(toTheNearest, "Floor");
  // Rounds toward minus infinity, not toward zero: -7 with a step of 5 is -1.4, then -2, giving
  // -10.
  return std::floor(value / toTheNearest) * toTheNearest;
}

float Ceil(float value, float toTheNearest) {
  toTheNearest = CheckedStep(toTheNearest, "Ceil");
  return std::ceil(value / toTheNearest) * toTheNearest;
}

int FloorToInt(float value, int toTheNearest) {
  toTheNearest = CheckedStep(toTheNearest, "FloorToInt");
  float q = value / static_cast<float>(toTheNearest);
  return SaturatingInt(static_cast<double>(std::floor(q)) * toTheNearest);
}

int CeilToInt(float value, int toTheNearest) {
  toTheNearest = CheckedStep(toTheNearest, "CeilToInt");
  float q = value / static_cast<float>(toTheNearest);
  return SaturatingInt(static_cast<double>(std::ceil(q)) * toTheNearest);
}

// Boundaries are expected in ascending order, because the first match wins. With {1, 3, 6}, 3
// gives 1, 3.5 gives 2, and 7 falls through to the last index, 2.
int GetSegment(float value, const std::vector<float>& segments) {
  for (size_t i = 0; i < segments.size(); ++i)
    if (segments[i] >= value) return static_cast<int>(i);
  // The size is cast before subtracting, so an empty list gives -1 instead of a wrapped unsigned
  // value.
  return static_cast<int>(segments.size()) - 1;
}

bool IsNear(const glm::vec2& p1, const glm::vec2& p2, float tolerance) {
  return std::fabs(p1.x - p2.x) < tolerance && std::fabs(p1.y - p2.y) < tolerance;
}
// The conversion to vec2 drops z, so points at any depth apart can count as near.
bool IsNear(const glm::vec3& p1, const glm::vec3& p2, float tolerance) {
  return IsNear(glm::vec2(p1), glm::vec2(p2), tolerance);
}

// The usual critically damped spring: omega = 2 / time, and exp(-omega dt) replaced by its
// cheap rational approximation. Overshooting the target snaps to it with zero velocity.
float SmoothDampStep(float current, float target, float& velocity, float time, float dt) {
  // Written as a negation so that a NaN dt is caught as well as zero or negative ones. The
  // velocity is left alone, so motion resumes at the same speed after a pause.
  if (!(dt > 0.0f)) return current;
  // Keeps omega finite when time is zero or negative.
  time = std::max(0.0001f, time);
  float omega = 2.0f / time;
  float x = omega * dt;
  // For time 0.2 and dt 0.1, omega is 10 and x is 1, so decay is 1 / 2.715, about 0.368. Going
  // from 0 to 10 at rest, change and temp are both -10, which gives an output of about 2.63 and a
  // velocity of about 36.8.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // When rising toward the target, both sides are true once output has passed it; when falling,
  // both are false once output is at or below it.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

namespace {
// The same spring for vec2 and vec3. Overshoot is judged along the whole approach direction, not
// per axis, so one component may pass its target value without stopping the others.
template <typename V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float time, float dt) {
  if (!(dt > 0.0f)) return current;
  time = std::max(0.0001f, time);
  float omega = 2.0f / time;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V change = current - target;
  V temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  // Past the target along the approach direction: stop there.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = V(0.0f);
  }
  return output;
}
}  // namespace

glm::vec3 SmoothDampStep(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float time,
                         float dt) {
  return SmoothDampVector(current, target, velocity, time, dt);
}
glm::vec2 SmoothDampStep(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float time,
                         float dt) {
  return SmoothDampVector(current, target, velocity, time, dt);
}

float SmoothDamp(float f, int id, float target, float time) {
  if (!ValidSlot(id, "float")) return f;
  // The slot is passed by reference and updated in place. Each call advances the spring by a full
  // frame's delta time, so call it once per frame for each slot.
  return SmoothDampStep(f, target, smoothDampFloats[id], time, platform::Time::deltaTime());
}
glm::vec3 SmoothDamp(const glm::vec3& f, int id, const glm::vec3& target, float time) {
  if (!ValidSlot(id, "vector3")) return f;
  return SmoothDampStep(f, target, smoothDampVector3s[id], time, platform::Time::deltaTime());
}
glm::vec2 SmoothDamp(const glm::vec2& f, int id, const glm::vec2& target, float time) {
  if (!ValidSlot(id, "vector2")) return f;
  return SmoothDampStep(f, target, smoothDampVector2s[id], time, platform::Time::deltaTime());
}

}  // namespace Zenn::EdgeHelpers
