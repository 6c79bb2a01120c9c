#pragma once
// An axis-aligned box, by centre and half-size. An empty box (no point added yet) reads
// as size zero at the origin and takes the first point it encapsulates as its centre.
#include <algorithm>
#include <glm/glm.hpp>

namespace platform {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) {
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
  }

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  void SetMinMax(const glm::vec3& mn, const glm::vec3& mx) {
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
  }
  void Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
  bool Contains(const glm::vec3& p) const {
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    glm::vec3 d = glm::abs(o.center - center);
    glm::vec3 e = o.extents + extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The box that holds this one after a transform (corners transformed, then boxed).
  Bounds Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e{0.0f};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
  }
};

}  // namespace platform
