#pragma once
// Range tests and the seeded random value.
#include <glm/glm.hpp>

namespace Zenn::ExtensionMethods {

// min <= value <= max.
bool IsBetween(float value, float min, float max);
bool IsBetween(int value, int min, int max);

// left <= x <= right and bottom <= y <= top (z ignored).
bool IsInside(const glm::vec2& value, float left, float right, float bottom, float top);
bool IsInside(const glm::vec3& value, float left, float right, float bottom, float top);

// A value in [min, max] that depends only on seed: the same seed always gives the same
// value. Used for cosmetic variety that must not change from run to run.
float SeededRandomRange(float seed, float min, float max);

}  // namespace Zenn::ExtensionMethods
