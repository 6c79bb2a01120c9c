#pragma once
// Smooth 2D gradient noise in [0, 1], 0.5 on average, repeating every 256 units.
namespace platform {

class PerlinNoise {
 public:
  static float Sample(float x, float y);
};

}  // namespace platform
