#include "zenn/extension_methods_numbers.h"

#include <random>

#include "zenn/edge_helpers_numbers.h"

namespace Zenn::ExtensionMethods {

bool IsBetween(float value, float min, float max) { return min <= value && value <= max; }
bool IsBetween(int value, int min, int max) { return min <= value && value <= max; }

bool IsInside(const glm::vec2& v, float left, float right, float bottom, float top) {
  return left <= v.x && v.x <= right && bottom <= v.y && v.y <= top;
}
bool IsInside(const glm::vec3& v, float left, float right, float bottom, float top) {
  return IsInside(glm::vec2(v), left, right, bottom, top);
}

float SeededRandomRange(float seed, float min, float max) {
  int s = EdgeHelpers::RoundToInt(seed * 1000000.0f);
  std::mt19937 gen(static_cast<uint32_t>(s));
  // Top 24 bits of one draw: exact in a float, in [0, 1), and the same on every platform
  // (the standard distributions are not).
  float r = static_cast<float>(gen() >> 8) / 16777216.0f;
  return min + (max - min) * EdgeHelpers::Clamp(r, 0.0f, 1.0f);
}

}  // namespace Zenn::ExtensionMethods
