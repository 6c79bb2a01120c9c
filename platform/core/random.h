#pragma once
// The one shared random generator of the game. Everything that draws "engine random"
// numbers goes through here, so a run with --seed is reproducible.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  // Uniform in the closed range [0, 1].
  static float value();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in the closed range [min, max].
  static float Range(float min, float max);
  static void InitState(uint32_t seed);
  static uint32_t seed();
  static std::mt19937& generator();
};

}  // namespace platform
