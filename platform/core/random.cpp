#include "platform/core/random.h"

namespace platform {
namespace {
uint32_t g_seed = 0x5eed1234u;
std::mt19937& Gen() {
  static std::mt19937 gen(g_seed);
  return gen;
}
}  // namespace

float Random::value() {
  // 24 bits so every value is exact in a float and both ends can come up.
  constexpr uint32_t kMax = (1u << 24) - 1;
  return static_cast<float>(Gen()() >> 8) / static_cast<float>(kMax);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Gen());
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

void Random::InitState(uint32_t seed) {
  g_seed = seed;
  Gen().seed(seed);
}

uint32_t Random::seed() { return g_seed; }

std::mt19937& Random::generator() { return Gen(); }

}  // namespace platform
