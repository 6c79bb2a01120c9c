#pragma once
// The 8-bit colour form: four bytes r, g, b, a. The float form is a glm::vec4 with
// channels in 0..1.
#include <cstdint>
#include <glm/glm.hpp>

namespace Zenn {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

  // Each channel clamped to 0..1, times 255, rounded half to even.
  static Color32 FromColor(const glm::vec4& c);
  glm::vec4 ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  bool operator==(const Color32&) const = default;
};

}  // namespace Zenn
