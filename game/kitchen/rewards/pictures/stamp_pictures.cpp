/*
 * Paints the stamps, the stamper and the empty stamp places. The stamps and places are worked out
 * pixel by pixel from signed distances, which are negative inside a shape: shapes are joined with
 * min, cut with max and turned into soft-edged coverage from 0 to 1. The stamper is instead built
 * from filled circles and polygons laid over one another. SliceArt and CrownArt take points
 * relative to the artwork's middle, so callers shift or turn the point, not the shape. No state is
 * changed between calls.
 */
#include "game/kitchen/rewards/pictures/stamp_pictures.h"

#include <algorithm>
#include <cmath>

#include "game/kitchen/rewards/pictures/paint_helpers.h"

namespace game::RewardArt {
namespace {

using platform::SpritePainter;
using V = glm::vec2;
using C = glm::vec4;

C InkFor(int index) {
  static const C inks[5] = {{0.85f, 0.18f, 0.16f, 0.92f}, {0.95f, 0.50f, 0.08f, 0.92f}, {0.18f, 0.62f, 0.26f, 0.92f},
                            {0.16f, 0.42f, 0.86f, 0.92f}, {0.55f, 0.20f, 0.78f, 0.95f}};
  return inks[std::clamp(index, 0, 4)];
}

// Turns v about the origin by a radians, anticlockwise where y points up.
V Rotate(V v, float a) { return {std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y}; }

// Pressed ink is never quite even.
float Grain(V q, int seed) {
  // The product of two sines lies between -1 and 1, and the few spots above 0.78 get half the ink.
  // The seed shifts the pattern, so each stamp has its own specks.
  float n = std::sin(q.x * 0.71f + seed + std::sin(q.y * 0.29f) * 3.0f) * std::sin(q.y * 0.93f - seed + std::sin(q.x * 0.31f) * 2.0f);
  return n > 0.78f ? 0.5f : 1.0f;
}

// Coverage of the stamp's artwork at a point (in the stamp's own turned frame).
float SliceArt(V q) {
  // A slice pointing down: crust along the top, three pepperoni holes.
  std::vector<V> slice{{-38, 30}, {38, 30}, {0, -46}};
  float body = SpritePainter::PolygonSdf(q, slice);
  float crust = SpritePainter::RoundedBox(q, V(0, 34), V(44, 9), 9);
  float holes = std::min({SpritePainter::CircleSdf(q, V(-12, 12), 7), SpritePainter::CircleSdf(q, V(13, 8), 6),
                          SpritePainter::CircleSdf(q, V(0, -16), 6)});
  // The holes are cut from the slice before the crust is joined on, so they can never bite into
  // the crust.
  float shape = std::min(std::max(body, -holes), crust);
  // Coverage is 0.5 on the outline and reaches 1 or 0 half a pixel to either side, which smooths
  // the edge.
  return std::clamp(0.5f - shape, 0.0f, 1.0f);
}

float CrownArt(V q) {
  // A band with three points, a ball on each tip.
  std::vector<V> crown{{-38, -14}, {38, -14}, {42, 26}, {20, 6}, {0, 34}, {-20, 6}, {-42, 26}};
  float d = SpritePainter::PolygonSdf(q, crown);
  d = std::min({d, SpritePainter::CircleSdf(q, V(-42, 28), 7), SpritePainter::CircleSdf(q, V(0, 37), 7),
                SpritePainter::CircleSdf(q, V(42, 28), 7)});
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<platform::Sprite> PaintOrderStamp(int index, const Mask& vipWord, const std::string& name) {
  const int S = kStampSize;
  const C ink = InkFor(index);
  // Even stamps lean one way and odd ones the other, a little more each time: index 0 gives -0.10
  // radians, 1 gives 0.15 and 4 gives -0.30.
  const float turn = (index % 2 == 0 ? -1.0f : 1.0f) * (0.10f + 0.05f * index);
  const V c(S * 0.5f, S * 0.5f);
  SpritePainter p(S, S);
  p.FillGradient([&](V q) {
    // The point is turned back by the stamp's angle, which makes the artwork appear turned forward
    // by it.
    V l = Rotate(q - c, -turn);
    float r = glm::length(l);
    // The outer ring runs from radius 80 to 92 and the inner one from 70 to 74, both within the
    // picture's half width of 100.
    float ring = std::clamp(0.5f - (std::abs(r - 86.0f) - 6.0f), 0.0f, 1.0f);
    float ring2 = std::clamp(0.5f - (std::abs(r - 72.0f) - 2.0f), 0.0f, 1.0f);
    float art;
    if (index < 4) {
      art = SliceArt(l);
    } else {
      art = CrownArt(l - V(0, 12));
      if (!vipWord.empty()) {
        // Maps the point to a mask pixel so that the word's middle lies 36 units below the stamp's
        // middle, under the raised crown.
        int x = static_cast<int>(l.x + vipWord.width * 0.5f), y = static_cast<int>(l.y + 36.0f + vipWord.height * 0.5f);
        art = std::max(art, vipWord.At(x, y));
      }
    }
    // Taking the largest coverage keeps overlapping parts from adding up beyond full ink. The
    // grain uses the unturned point, so it does not lean with the stamp.
    float a = std::max({ring, ring2, art}) * Grain(q, index);
    return C(glm::vec3(ink), ink.a * a);
  });
  return ToSprite(p, name);
}

std::shared_ptr<platform::Sprite> PaintStamper(const std::string& name) {
  const int S = 240;
  const V c(S * 0.5f, S * 0.5f);
  SpritePainter p(S, S);
  // Seen from above: the red rubber pad's rim, the wooden block, the handle and its knob.
  FillCircle(p, c + V(0, -8), 100.0f, C(0.2f, 0.1f, 0.05f, 0.35f), 12.0f);
  // The order of the calls is the stacking order: each shape hides the middle of the one before.
  // The pad of radius 96 under the block of 84 leaves a red rim about 12 wide.
  FillPolygon(p, RegularPolygon(c, 96.0f, 14), C(0.72f, 0.12f, 0.10f, 1));
  FillPolygon(p, RegularPolygon(c, 84.0f, 14), C(0.58f, 0.36f, 0.20f, 1));
  FillPolygon(p, RegularPolygon(c + V(-4, 6), 72.0f, 14), C(0.70f, 0.46f, 0.26f, 1));
  FillCircle(p, c + V(0, -4), 44.0f, C(0.3f, 0.15f, 0.05f, 0.35f), 6.0f);
  FillPolygon(p, RegularPolygon(c, 42.0f, 12), C(0.42f, 0.24f, 0.12f, 1));
  FillPolygon(p, RegularPolygon(c + V(-3, 4), 34.0f, 12), C(0.55f, 0.33f, 0.17f, 1));
  FillCircle(p, c + V(-12, 14), 9.0f, C(1, 1, 1, 0.35f));
  return ToSprite(p, name);
}

std::shared_ptr<platform::Sprite> PaintStampSlot(bool vip, const std::string& name) {
  const int S = kStampSize;
  const V c(S * 0.5f, S * 0.5f);
  const C line(0.78f, 0.70f, 0.62f, 1);
  SpritePainter p(S, S);
  p.FillGradient([&](V q) {
    V d = q - c;
    float r = glm::length(d);
    float a = std::atan2(d.y, d.x);
    // A dashed circle: 16 dashes.
    float dash = std::sin(a * 16.0f) > -0.2f ? 1.0f : 0.0f;
    // The cut at -0.2 instead of 0 makes each dash a little longer than its gap, about 56% of the
    // step. The ring covers radius 80 to 88.
    float ring = std::clamp(0.5f - (std::abs(r - 84.0f) - 4.0f), 0.0f, 1.0f) * dash;
    // The faint disc ends at radius 80, where the dashed ring begins.
    float fill = std::clamp(0.5f - (r - 80.0f), 0.0f, 1.0f) * 0.35f;
    float art = vip ? CrownArt(d - V(0, 0)) * 0.6f : 0.0f;
    glm::vec3 col = art > 0.0f ? glm::vec3(0.85f, 0.78f, 0.70f) : glm::vec3(line);
    float alpha = std::max({ring, art});
    if (alpha <= 0.0f) return C(0.97f, 0.94f, 0.90f, fill);
    // The larger alpha wins, so the soft edge of the ring or crown is never fainter than the disc
    // behind it.
    return C(col, std::max(alpha, fill));
  });
  return ToSprite(p, name);
}

}  // namespace game::RewardArt
