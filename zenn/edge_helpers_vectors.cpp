/*
 * Small vector calculations that return new values and leave their arguments unchanged. Angles
 * come in and go out as degrees and are converted to radians only around the trigonometric calls.
 */
#include "zenn/edge_helpers_vectors.h"

#include <cmath>

#include "platform/core/random.h"

namespace Zenn::EdgeHelpers {

glm::vec2 Rotate(const glm::vec2& v, float degrees) {
  // Turning (1, 0) by 90 gives c = 0 and s = 1, so the result is (0, 1), apart from rounding.
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec2 AngleToVector(float angle) {
  float r = angle * kDegToRad;
  return {std::cos(r), std::sin(r)};
}

float ToAngle(const glm::vec2& v, bool stopNegatives) {
  float a = std::atan2(v.y, v.x) * kRadToDeg;
  // For (0, -1) atan2 gives -90, which becomes 270 here; angles from 0 to 180 stay as they are.
  if (stopNegatives && a < 0.0f) a += 360.0f;
  return a;
}
float ToAngle(const glm::vec3& v, bool stopNegatives) { return ToAngle(glm::vec2(v), stopNegatives); }

glm::vec2 FlipX(const glm::vec2& v) { return {-v.x, v.y}; }
glm::vec3 FlipX(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
glm::vec2 FlipY(const glm::vec2& v) { return {v.x, -v.y}; }
glm::vec3 FlipY(const glm::vec3& v) { return {v.x, -v.y, v.z}; }
glm::vec2 SetY(const glm::vec2& v, float y) { return {v.x, y}; }
glm::vec3 SetY(const glm::vec3& v, float y) { return {v.x, y, v.z}; }
glm::vec2 AddY(const glm::vec2& v, float yDif) { return {v.x, v.y + yDif}; }

glm::vec2 RandomPoint(const platform::Rect& rect) {
  glm::vec2 c = rect.center();
  // The offsets are relative to the centre: with centre x 10 and width 4, x is drawn from -2 to 2
  // and the point lies between 8 and 12.
  float x = platform::Random::Range(-rect.width / 2, rect.width / 2);
  float y = platform::Random::Range(-rect.height / 2, rect.height / 2);
  return {c.x + x, c.y + y};
}

}  // namespace Zenn::EdgeHelpers
