#pragma once
// Colour over a normalised time 0..1 (particle colour over life, trail colour along its
// length): keys of (time, RGBA), blended linearly, held flat before the first and after the
// last key.
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct Gradient {
  struct Key {
    float time;
    glm::vec4 color;
  };
  std::vector<Key> keys;

  Gradient() = default;
  Gradient(const glm::vec4& start, const glm::vec4& end) : keys{{0.0f, start}, {1.0f, end}} {}
  static Gradient Constant(const glm::vec4& c) { return Gradient(c, c); }

  glm::vec4 Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        float span = keys[i].time - keys[i - 1].time;
        float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return glm::mix(keys[i - 1].color, keys[i].color, f);
      }
    }
    return keys.back().color;
  }
};

// A value over a normalised time 0..1 (size over life, trail width): piecewise linear keys.
struct Curve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;

  Curve() = default;
  Curve(float start, float end) : keys{{0.0f, start}, {1.0f, end}} {}
  static Curve Constant(float v) { return Curve(v, v); }

  float Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        float span = keys[i].time - keys[i - 1].time;
        float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
      }
    }
    return keys.back().value;
  }
};

}  // namespace platform
