#pragma once
// Small numeric helpers of the bike and trailers: critically damped smoothing of a value and
// of an angle (the shadows' tilt), the shortest signed difference of two angles.
#include <algorithm>
#include <cmath>

namespace game::RideMath {

inline float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// Critically damped approach of `target` within about `smoothTime`, no faster than maxSpeed.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0.0f) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((original - current > 0.0f) == (out > original)) {  // no overshoot
    out = original;
    velocity = (out - original) / dt;
  }
  return out;
}

// As SmoothDamp, along the shorter arc.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, dt);
}

}  // namespace game::RideMath
