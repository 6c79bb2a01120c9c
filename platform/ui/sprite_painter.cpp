/*
 * Rasterises distance functions into a float RGBA canvas and turns the result into textures. Each
 * fill samples pixel centres, converts distance to coverage and blends over what is already there,
 * so the order of fills is the stacking order. ToRgba then quantises the canvas to bytes, either
 * at once for ToTexture or later inside the callback given to Deferred. The static shape functions
 * supply distances that callers can combine with min (union) and max (intersection).
 */
#include "platform/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The canvas starts as transparent white, and sizes below 1 become 1 so that it has at least one
// pixel.
SpritePainter::SpritePainter(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)) {}

namespace {

// Straight-alpha "over"; a fully transparent destination takes the source colour as is, so
// edges do not darken towards black when the texture is filtered.
glm::vec4 Over(glm::vec4 dst, glm::vec4 src) {
  float a = src.a + dst.a * (1.0f - src.a);
  if (a <= 0.0f) return glm::vec4(glm::vec3(src), 0.0f);
  // Dividing by the resulting alpha keeps the colour straight: half-opaque over half-opaque gives
  // alpha 0.75, with the source weighing two thirds.
  glm::vec3 rgb = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a;
  return {rgb, a};
}

}  // namespace

void SpritePainter::Fill(const Sdf& sdf, glm::vec4 color, float softness) {
  FillWithin({0.0f, 0.0f}, {static_cast<float>(width_), static_cast<float>(height_)}, sdf, color, softness);
}

void SpritePainter::FillWithin(glm::vec2 boxMin, glm::vec2 boxMax, const Sdf& sdf, glm::vec4 color, float softness) {
  // The floor keeps the division below finite; a softness of 0 gives a practically hard edge.
  softness = std::max(softness, 1e-3f);
  int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x))), x1 = std::min(width_, static_cast<int>(std::ceil(boxMax.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(boxMin.y))), y1 = std::min(height_, static_cast<int>(std::ceil(boxMax.y)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float d = sdf({x + 0.5f, y + 0.5f});
      // On the edge coverage is 0.5, and the ramp reaches softness / 2 to either side. With
      // softness 4 it runs from 2 pixels inside to 2 outside, so a box passed to FillWithin needs
      // room for that too.
      float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
      // Wide ramps are eased at both ends, for example 0.25 becomes about 0.16; one-pixel edges
      // stay linear.
      if (softness > 1.0f) coverage = coverage * coverage * (3.0f - 2.0f * coverage);
      if (coverage <= 0.0f) continue;
      glm::vec4& px = pixels_[static_cast<size_t>(y) * width_ + x];
      px = Over(px, {glm::vec3(color), color.a * coverage});
    }
}

void SpritePainter::FillGradient(const std::function<glm::vec4(glm::vec2)>& colorAt) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      glm::vec4& px = pixels_[static_cast<size_t>(y) * width_ + x];
      px = Over(px, colorAt({x + 0.5f, y + 0.5f}));
    }
}

std::vector<uint8_t> SpritePainter::ToRgba() const {
  std::vector<uint8_t> rgba(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i)
    for (int c = 0; c < 4; ++c) {
      // Rounds half away from zero, as lround does, without a library call per channel: the
      // value is in [0, 255], so its fraction is exact.
      float v = std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f;
      int whole = static_cast<int>(v);
      rgba[i * 4 + c] = static_cast<uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    }
  return rgba;
}

std::shared_ptr<Texture> SpritePainter::ToTexture(const std::string& name) const {
  auto t = Texture::FromPixels(width_, height_, ToRgba());
  t->name = name;
  return t;
}

std::shared_ptr<Texture> SpritePainter::Deferred(int width, int height, const std::string& name,
                                                 std::function<void(SpritePainter&)> paint) {
  auto t = Texture::Deferred(width, height, [width, height, paint = std::move(paint)] {
    SpritePainter p(width, height);
    paint(p);
    return p.ToRgba();
  });
  t->name = name;
  return t;
}

float SpritePainter::RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
  // Capped at the shorter half side, a large radius yields a pill or a circle.
  radius = std::min(radius, std::min(halfSize.x, halfSize.y));
  // q is measured from the centre of the corner arc. With half size 30 by 20 and radius 8, a point
  // 30 to the right of the centre has q = (8, -12), hence distance 8 + 0 - 8 = 0.
  glm::vec2 q = glm::abs(p - centre) - halfSize + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SpritePainter::CircleSdf(glm::vec2 p, glm::vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

float SpritePainter::SegmentSdf(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
  glm::vec2 pa = p - a, ba = b - a;
  // h is the nearest position along the segment, clamped to its ends, which makes the caps round.
  // The small minimum lets a segment of zero length act as a disc.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - thickness * 0.5f;
}

float SpritePainter::PolygonSdf(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Fewer than three points enclose nothing, so the distance is huge and no pixel gets covered.
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one and starts at the last point, which closes the outline. Distances stay
  // squared until the single root at the end.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge flips inside when it spans the point's height and passes on one particular side of
    // it. Pairing >= with < makes a vertex exactly at that height count consistently for both of
    // its edges.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

}  // namespace platform
