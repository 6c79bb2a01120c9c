#pragma once
// A half-line from an origin along a unit direction, and a plane to intersect it with.
#include <cmath>
#include <glm/glm.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(glm::normalize(d)) {}
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  glm::vec3 normal{0.0f, 0.0f, 1.0f};
  float distance = 0.0f;  // signed: dot(normal, p) + distance == 0 on the plane

  Plane() = default;
  Plane(const glm::vec3& n, const glm::vec3& point) : normal(glm::normalize(n)), distance(-glm::dot(normal, point)) {}
  float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
  // Distance along the ray to the plane; false when parallel or behind the origin.
  bool Raycast(const Ray& ray, float& enter) const {
    float denom = glm::dot(normal, ray.direction);
    if (std::abs(denom) < 1e-7f) {
      enter = 0.0f;
      return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / denom;
    return enter >= 0.0f;
  }
};

}  // namespace platform
