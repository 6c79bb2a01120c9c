#pragma once
// Small helpers the kitchen's mesh builders share: a fixed-seed generator for placing
// decoration (so the game's own random numbers stay the game's), and colour shading.
#include <glm/glm.hpp>
#include <random>

namespace game::ModelKit {

inline constexpr float kPi = 3.14159265358979f;

struct Dice {
  explicit Dice(uint32_t seed) : g(seed) {}
  float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(g); }
  std::mt19937 g;
};

// A colour made lighter or darker by a factor, alpha kept.
inline glm::vec4 Shade(const glm::vec4& c, float f) { return glm::vec4(glm::clamp(glm::vec3(c) * f, 0.0f, 1.0f), c.a); }

}  // namespace game::ModelKit
