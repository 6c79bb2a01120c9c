/*
 * Supplies corner lists, distance functions and bounded fills for the picture painters. Polygon
 * builders return corners in angle order, which FillPolygon hands to the painter's distance
 * function; EllipseSdf and RingSdf go straight into a fill, negative inside the shape. ToSprite is
 * the closing step, taking the finished canvas to a named sprite.
 */
#include "game/kitchen/rewards/pictures/paint_helpers.h"

#include <algorithm>

namespace game::RewardArt {

using platform::SpritePainter;

std::vector<glm::vec2> RegularPolygon(glm::vec2 c, float r, int sides, float turn) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < sides; ++i) {
    float a = turn + 2.0f * kPi * i / sides;
    pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

std::vector<glm::vec2> StarPolygon(glm::vec2 c, float outer, float inner, int points, float turn) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float a = turn + kPi * i / points;
    // Corners alternate between the radii, so a five-pointed star has ten corners 36 degrees
    // apart.
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

float EllipseSdf(glm::vec2 p, glm::vec2 c, glm::vec2 radii, float angle) {
  glm::vec2 d = p - c;
  float ca = std::cos(angle), sa = std::sin(angle);
  // Turns the point back by `angle` so the ellipse lies along the axes. Both radii must be above
  // zero.
  glm::vec2 q(ca * d.x + sa * d.y, -sa * d.x + ca * d.y);
  float k = glm::length(q / radii);
  // Scaling by the smaller radius avoids overstating the distance. For radii 26 and 13, a point
  // 19.5 out along the short axis gives 0.5 * 13 = 6.5.
  return (k - 1.0f) * std::min(radii.x, radii.y);
}

float RingSdf(glm::vec2 p, glm::vec2 c, float radius, float halfWidth) {
  return std::abs(glm::length(p - c) - radius) - halfWidth;
}

std::shared_ptr<platform::Sprite> ToSprite(const SpritePainter& canvas, const std::string& name, glm::vec4 border) {
  auto s = platform::Sprite::Create(canvas.ToTexture("ui/" + name), {}, {0.5f, 0.5f}, 100.0f, border);
  s->name = name;
  return s;
}

void FillPolygon(SpritePainter& canvas, const std::vector<glm::vec2>& pts, glm::vec4 colour, float softness) {
  if (pts.size() < 3) return;
  glm::vec2 lo = pts[0], hi = pts[0];
  for (auto p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The margin leaves room for the soft edge, which would otherwise be cut off at the box.
  float m = softness + 2.0f;
  canvas.FillWithin(lo - m, hi + m, [&pts](glm::vec2 q) { return SpritePainter::PolygonSdf(q, pts); }, colour,
                    softness);
}

void FillCircle(SpritePainter& canvas, glm::vec2 c, float r, glm::vec4 colour, float softness) {
  float m = r + softness + 2.0f;
  canvas.FillWithin(c - m, c + m, [c, r](glm::vec2 q) { return SpritePainter::CircleSdf(q, c, r); }, colour,
                    softness);
}

}  // namespace game::RewardArt
