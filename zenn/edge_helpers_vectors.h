#pragma once
// 2D and 3D vector helpers. Angles are degrees, measured counter-clockwise from +x.
//
// Not yet (their value types are still being written):
//   Average(contacts)         - needs platform/physics Collision2D contact points
//   AverageNormal(contacts)   - needs platform/physics Collision2D contact normals
#include <glm/glm.hpp>

#include "platform/core/input.h"  // platform::Rect

namespace Zenn::EdgeHelpers {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

// v turned counter-clockwise by degrees.
glm::vec2 Rotate(const glm::vec2& v, float degrees);
// The unit vector at angle degrees.
glm::vec2 AngleToVector(float angle);
// atan2(y, x) in degrees, -180..180; with stopNegatives, 0..360 (z ignored).
float ToAngle(const glm::vec2& vector, bool stopNegatives = false);
float ToAngle(const glm::vec3& vector, bool stopNegatives = false);

glm::vec2 FlipX(const glm::vec2& v);
glm::vec3 FlipX(const glm::vec3& v);
glm::vec2 FlipY(const glm::vec2& v);
glm::vec3 FlipY(const glm::vec3& v);
glm::vec2 SetY(const glm::vec2& vec, float y);
glm::vec3 SetY(const glm::vec3& vec, float y);
glm::vec2 AddY(const glm::vec2& vec, float yDif);

// A uniform random point of the rectangle (the shared generator: x drawn first, then y).
glm::vec2 RandomPoint(const platform::Rect& rect);

}  // namespace Zenn::EdgeHelpers
