#pragma once
// Smooth time-based wobble: offsets that drift within +-maxDistance as the scene's clock
// runs (camera sway, floating props).
#include <glm/glm.hpp>

namespace Zenn {

class Noise {
 public:
  // Added to the clock by Offset2D and Offset3D (not by Offset). Nothing in the game sets it.
  static inline float seed = 0.0f;

  // 2D gradient (Perlin) noise, clamped to 0..1. 0.5 at every whole-number point.
  static float Perlin(float x, float y);

  // 2m P(T speed, 0) - m, T the time since the scene loaded.
  static float Offset(float speed, float maxDistance = 1.0f);
  // With t = (T + seed) speed: x from P(t, 0), y from P(0, t) (and z from P(t, t)).
  static glm::vec2 Offset2D(float speed, float maxDistance = 1.0f);
  static glm::vec3 Offset3D(float speed, float maxDistance = 1.0f);
};

}  // namespace Zenn
