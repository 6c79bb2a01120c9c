#pragma once
// Number helpers: interpolation, clamping, rounding to steps, picking among options and
// critically damped smoothing. Note Lerp takes the fraction first: Lerp(i, a, b).
//
// Round and RoundToInt send halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as the
// engine's own rounding does; the game's numbers were tuned with that.
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>
#include <glm/glm.hpp>

namespace Zenn::EdgeHelpers {

// --- Interpolation --------------------------------------------------------------------
float Lerp(float i, float a, float b);
glm::vec3 Lerp(float i, const glm::vec3& a, const glm::vec3& b);
// Colours, per channel, alpha included.
glm::vec4 Lerp(float i, const glm::vec4& a, const glm::vec4& b);
float LerpUnclamped(float i, float a, float b);
glm::vec3 LerpUnclamped(float i, const glm::vec3& a, const glm::vec3& b);
// clamp01((value - a) / (b - a)); 0 when a == b (there is no fraction to find).
float InverseLerp(float value, float a, float b);
// (value - a) / (b - a); 0 when a == b.
float InverseLerpUnclamped(float value, float a, float b);
float InverseLerpUnclamped(int value, float a, float b);

// --- Limits and signs -----------------------------------------------------------------
float Clamp(float f, float min, float max);
int Clamp(int f, int min, int max);
float Min(float f, float other);
float Max(float f, float other);
int Min(int f, int min);
int Max(int f, int max);
float Abs(float value);
int Abs(int value);
// -1, 0 or 1; zero gives zero.
float Sign(float value);
int SignInt(float value);
// (sin i + 1) / 2, i in radians.
float Sin01(float i);
float ToFloat(int integer);

// --- Rounding to steps ----------------------------------------------------------------
// value / toTheNearest rounded (halves to even), times toTheNearest. A step of 0 is
// logged as an error and treated as 1.
float Round(float value, float toTheNearest = 1.0f);
int RoundToInt(float value, int toTheNearest = 1);
float Floor(float value, float toTheNearest = 1.0f);
float Ceil(float value, float toTheNearest = 1.0f);
int FloorToInt(float value, int toTheNearest = 1);
int CeilToInt(float value, int toTheNearest = 1);

// The option closest to value; on a tie the earliest. No options is a caller error
// (std::out_of_range).
template <typename T>
T RoundToClosest(T value, const std::vector<T>& options) {
  if (options.empty()) throw std::out_of_range("RoundToClosest - no options to choose from");
  const T* best = &options[0];
  auto distance = [&](const T& o) { return value > o ? value - o : o - value; };
  for (const T& o : options)
    if (distance(o) < distance(*best)) best = &o;
  return *best;
}

// RoundToClosest among the options strictly greater than value. At least one must be
// greater (std::out_of_range otherwise).
template <typename T>
T CeilToClosest(T value, const std::vector<T>& options) {
  std::vector<T> greater;
  for (const T& o : options)
    if (o > value) greater.push_back(o);
  if (greater.empty()) throw std::out_of_range("CeilToClosest - no option is greater than the value");
  return RoundToClosest(value, greater);
}

// Index of the first boundary >= value; the last index when none is (-1 for no segments).
int GetSegment(float value, const std::vector<float>& segments);

// Both |dx| and |dy| strictly below tolerance.
bool IsNear(const glm::vec2& point1, const glm::vec2& point2, float tolerance = 0.1f);
bool IsNear(const glm::vec3& point1, const glm::vec3& point2, float tolerance = 0.1f);

// --- Smoothing ------------------------------------------------------------------------
// Velocity memory for SmoothDamp. Each smoothed quantity owns one slot (0..98); two
// quantities sharing a slot fight over its velocity.
inline constexpr int kSmoothDampSlots = 99;
inline std::array<float, kSmoothDampSlots> smoothDampFloats{};
inline std::array<glm::vec3, kSmoothDampSlots> smoothDampVector3s{};
inline std::array<glm::vec2, kSmoothDampSlots> smoothDampVector2s{};

// Critically damped approach of f toward target over roughly `time` seconds, on the
// frame's scaled delta time, with the velocity kept in slot `id`. A slot outside 0..98 is
// logged and f comes back unchanged.
float SmoothDamp(float f, int id, float target, float time);
glm::vec3 SmoothDamp(const glm::vec3& f, int id, const glm::vec3& target, float time);
glm::vec2 SmoothDamp(const glm::vec2& f, int id, const glm::vec2& target, float time);

// The spring step itself, for callers that keep their own velocity.
float SmoothDampStep(float current, float target, float& velocity, float time, float dt);
glm::vec3 SmoothDampStep(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float time,
                         float dt);
glm::vec2 SmoothDampStep(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float time,
                         float dt);

}  // namespace Zenn::EdgeHelpers
