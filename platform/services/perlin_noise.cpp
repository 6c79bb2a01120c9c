/*
 * Computes repeatable gradient noise: Sample finds the grid cell holding the point, hashes its
 * four corners through the table from Perm, and blends the corners' Grad slopes with Fade weights.
 * The table is built on the first finite sample and only read afterwards.
 */
#include "platform/services/perlin_noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>

namespace platform {
namespace {

// A fixed permutation, so the noise is the same on every run and machine.
const std::array<int, 512>& Perm() {
  static const std::array<int, 512> table = [] {
    std::array<int, 256> p;
    std::iota(p.begin(), p.end(), 0);
    std::mt19937 rng(1234567u);
    // A hand-written shuffle over mt19937, whose output the standard fixes; std::shuffle may
    // differ between libraries.
    for (int i = 255; i > 0; --i) std::swap(p[i], p[rng() % static_cast<unsigned>(i + 1)]);
    std::array<int, 512> t;
    // Doubled so the corner sums need no wrap: the largest index is 255 + 255 + 1 = 511.
    for (int i = 0; i < 512; ++i) t[i] = p[i & 255];
    return t;
  }();
  return table;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const auto& p = Perm();
  float fx = std::floor(x), fy = std::floor(y);
  // The mask also wraps negatives: -1 & 255 is 255.
  int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  float x1 = Grad(aa, xf, yf) + u * (Grad(ba, xf - 1.0f, yf) - Grad(aa, xf, yf));
  float x2 = Grad(ab, xf, yf - 1.0f) + u * (Grad(bb, xf - 1.0f, yf - 1.0f) - Grad(ab, xf, yf - 1.0f));
  float n = x1 + v * (x2 - x1);  // about -1..1
  return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

}  // namespace platform
