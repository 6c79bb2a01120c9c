#include "zenn/noise.h"

#include <cmath>
#include <cstdint>

#include "platform/core/time.h"

namespace Zenn {
namespace {

// Lattice hash: cheap integer mixing, so no permutation table is needed.
uint32_t Hash(uint32_t x, uint32_t y) {
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Dot product of one of eight unit gradients with the offset from the lattice point.
float Gradient(uint32_t ix, uint32_t iy, float dx, float dy) {
  constexpr float d = 0.70710678f;
  static const float g[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
  const float* v = g[Hash(ix, iy) & 7u];
  return v[0] * dx + v[1] * dy;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Mix(float a, float b, float t) { return a + (b - a) * t; }

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// The lattice coordinate of a floored value, wrapped into 32 bits (far-out coordinates
// simply repeat the pattern; the noise stays smooth and bounded).
uint32_t Lattice(double floored) {
  constexpr double kWrap = 4294967296.0;
  double w = floored - std::floor(floored / kWrap) * kWrap;
  if (!(w >= 0.0)) w = 0.0;
  if (w > kWrap - 1.0) w = kWrap - 1.0;
  return static_cast<uint32_t>(w);
}

}  // namespace

float Noise::Perlin(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  double fx = std::floor(static_cast<double>(x)), fy = std::floor(static_cast<double>(y));
  uint32_t ix = Lattice(fx), iy = Lattice(fy);
  float dx = static_cast<float>(x - fx), dy = static_cast<float>(y - fy);
  float n00 = Gradient(ix, iy, dx, dy);
  float n10 = Gradient(ix + 1u, iy, dx - 1.0f, dy);
  float n01 = Gradient(ix, iy + 1u, dx, dy - 1.0f);
  float n11 = Gradient(ix + 1u, iy + 1u, dx - 1.0f, dy - 1.0f);
  float u = Fade(dx), v = Fade(dy);
  float n = Mix(Mix(n00, n10, u), Mix(n01, n11, u), v);
  // Unit gradients in 2D reach about +-0.71; stretch that to 0..1.
  return Clamp01(0.5f + n * 0.70710678f);
}

float Noise::Offset(float speed, float maxDistance) {
  float t = platform::Time::timeSinceLevelLoad() * speed;
  return 2.0f * maxDistance * Perlin(t, 0.0f) - maxDistance;
}

glm::vec2 Noise::Offset2D(float speed, float maxDistance) {
  float t = (platform::Time::timeSinceLevelLoad() + seed) * speed;
  float m = maxDistance;
  return {2.0f * m * Perlin(t, 0.0f) - m, 2.0f * m * Perlin(0.0f, t) - m};
}

glm::vec3 Noise::Offset3D(float speed, float maxDistance) {
  float t = (platform::Time::timeSinceLevelLoad() + seed) * speed;
  float m = maxDistance;
  return {2.0f * m * Perlin(t, 0.0f) - m, 2.0f * m * Perlin(0.0f, t) - m, 2.0f * m * Perlin(t, t) - m};
}

}  // namespace Zenn
