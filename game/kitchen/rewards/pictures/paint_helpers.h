#pragma once
// Small shared pieces of the reward pictures' painting: shapes the sprite painter lacks,
// a repeatable scatter of points, and the step from a painted canvas to a sprite.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/sprite.h"
#include "platform/ui/sprite_painter.h"

namespace game::RewardArt {

constexpr float kPi = 3.14159265358979f;

// A regular polygon (the low-poly look), first corner at angle `turn` radians.
std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float turn = 0.0f);
// A star with `points` points between two radii.
std::vector<glm::vec2> StarPolygon(glm::vec2 centre, float outer, float inner, int points, float turn = kPi / 2);
// An ellipse (approximate distance, exact on the axes), turned by `angle` radians.
float EllipseSdf(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float angle = 0.0f);
// A ring between two radii.
float RingSdf(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth);

// Deterministic scatter: the same seed gives the same numbers on every machine.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {  // 0..1
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  // A point inside a disc, roughly even.
  glm::vec2 InDisc(glm::vec2 centre, float radius) {
    float r = radius * std::sqrt(Next()), a = Next() * 2.0f * kPi;
    return centre + r * glm::vec2(std::cos(a), std::sin(a));
  }

 private:
  uint32_t state_;
};

// The canvas as a sprite named `name` (texture "ui/<name>"), with a 9-slice border if given.
std::shared_ptr<platform::Sprite> ToSprite(const platform::SpritePainter& canvas, const std::string& name,
                                           glm::vec4 border = glm::vec4(0.0f));

// Fills a convex or star-shaped polygon, evaluating only its bounding box.
void FillPolygon(platform::SpritePainter& canvas, const std::vector<glm::vec2>& points, glm::vec4 colour,
                 float softness = 1.0f);
// Fills a disc, evaluating only its bounding box.
void FillCircle(platform::SpritePainter& canvas, glm::vec2 centre, float radius, glm::vec4 colour,
                float softness = 1.0f);

}  // namespace game::RewardArt
