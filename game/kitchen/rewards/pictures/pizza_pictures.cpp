/*
 * Paints a pizza in layers from the shadow up, and separately a burst of rays. LookFor turns the
 * quality into colours and flags, and PaintPizza uses them to choose between shredded and melted
 * cheese and to add browning, basil and sparkles. Sizes and positions are fractions of the radius
 * `R` around the centre `c`, so the layers stay in register. Fill order decides what covers what,
 * and the scattered details draw from one seeded generator.
 */
#include "game/kitchen/rewards/pictures/pizza_pictures.h"

#include <algorithm>

#include "game/kitchen/rewards/pictures/paint_helpers.h"

namespace game::RewardArt {
namespace {

using platform::SpritePainter;
using V = glm::vec2;
using C = glm::vec4;

// LookFor fills this by position, so the field order and its tables must change together.
struct Look {
  C crustLight, crustDark, sauce, cheese, cheeseEdge, pepperoni, pepperoniRim;
  bool melted, browned, basil, sparkles;
};

Look LookFor(int quality) {
  switch (quality) {
    case 0:  // pale dough, cheese still in shreds
      return {{0.97f, 0.88f, 0.66f, 1}, {0.90f, 0.78f, 0.55f, 1}, {0.86f, 0.27f, 0.20f, 1},
              {1.00f, 0.96f, 0.80f, 1}, {0.95f, 0.89f, 0.70f, 1}, {0.80f, 0.30f, 0.28f, 1},
              {0.70f, 0.24f, 0.22f, 1}, false, false, false, false};
    case 1:
      return {{0.96f, 0.70f, 0.34f, 1}, {0.86f, 0.55f, 0.24f, 1}, {0.88f, 0.24f, 0.14f, 1},
              {1.00f, 0.84f, 0.38f, 1}, {0.96f, 0.72f, 0.28f, 1}, {0.78f, 0.14f, 0.10f, 1},
              {0.60f, 0.08f, 0.06f, 1}, true, false, false, false};
    default:
      return {{0.93f, 0.60f, 0.25f, 1}, {0.78f, 0.42f, 0.16f, 1}, {0.86f, 0.20f, 0.10f, 1},
              {1.00f, 0.80f, 0.30f, 1}, {0.93f, 0.62f, 0.20f, 1}, {0.74f, 0.11f, 0.08f, 1},
              {0.52f, 0.06f, 0.04f, 1}, true, true, true, true};
  }
}

// A cheese top whose edge wobbles like melted cheese.
float MeltedSdf(V p, V c, float r, float wobble) {
  // Measures along the ray from the centre. The wave counts 7 and 13 are whole numbers, so the
  // edge closes without a step where the angle wraps. The weights add up to 1, so the edge strays
  // at most `wobble` from `r`.
  V d = p - c;
  float a = std::atan2(d.y, d.x);
  float edge = r + wobble * (std::sin(a * 7.0f) * 0.6f + std::sin(a * 13.0f + 1.3f) * 0.4f);
  return glm::length(d) - edge;
}

}  // namespace

std::shared_ptr<platform::Sprite> PaintPizza(int quality, const std::string& name) {
  // Later code also tests `quality` directly and seeds from it, so it is clamped here: -1 paints
  // as 0 and 5 as 2.
  quality = std::clamp(quality, 0, 2);
  const Look look = LookFor(quality);
  const int S = kPizzaPictureSize;
  SpritePainter p(S, S);
  const V c(S * 0.5f, S * 0.5f + 6.0f);
  const float R = S * 0.43f;
  const int facets = 18;

  // A soft shadow under the pizza.
  p.FillWithin(c - R - 50.0f, c + R + 30.0f, [&](V q) { return EllipseSdf(q, c + V(0, -18), V(R + 6, R - 4)); },
               C(0.25f, 0.12f, 0.05f, 0.28f), 22.0f);
  // The crust: a faceted ring, each facet lit a little differently (one pass over the disc).
  const auto outline = RegularPolygon(c, R, facets);
  p.FillGradient([&](V q) {
    V d = q - c;
    // Skips the angle and polygon work for pixels well outside; the 2 extra pixels keep the soft
    // edge.
    if (glm::dot(d, d) > (R + 2) * (R + 2)) return C(0, 0, 0, 0);
    float a = std::atan2(d.y, d.x);
    if (a < 0) a += 2.0f * kPi;
    // Each facet spans 20 degrees, matching the outline's sides. The remainder catches an angle
    // that rounds up to a full turn, which would otherwise give index 18.
    int i = static_cast<int>(a / (2.0f * kPi) * facets) % facets;
    float mid = 2.0f * kPi * (i + 0.5f) / facets;
    // The facet at index 6, centred on 130 degrees, is nearly fully light; index 15, opposite at
    // 310 degrees, is nearly fully dark.
    float light = 0.5f + 0.5f * std::cos(mid - 2.2f);  // lit from the upper left
    C shade = look.crustDark + (look.crustLight - look.crustDark) * light;
    float cover = std::clamp(0.5f - SpritePainter::PolygonSdf(q, outline), 0.0f, 1.0f);
    return C(glm::vec3(shade), cover);
  });
  // The inner rim where the crust meets the sauce.
  FillPolygon(p, RegularPolygon(c, R * 0.84f, facets, kPi / facets), look.crustDark);
  // Slightly smaller than the fill before it, so a thin dark rim remains. Both are turned half a
  // facet, putting their corners midway along the crust's sides.
  FillPolygon(p, RegularPolygon(c, R * 0.80f, facets, kPi / facets), look.sauce);

  // A fixed seed per quality repeats the same picture. Adding or reordering draws moves every
  // detail drawn after them.
  Scatter rnd(static_cast<uint32_t>(17 + quality));
  if (look.melted) {
    float rc = R * 0.70f;
    // Both cheese fills use the same waves, so the darker edge stays 7 to 9 pixels wide all round.
    // Its outermost reach, about 167 pixels, stays within the sauce.
    p.FillWithin(c - R, c + R, [&](V q) { return MeltedSdf(q, c, rc + 4.0f, 9.0f); }, look.cheeseEdge);
    p.FillWithin(c - R, c + R, [&](V q) { return MeltedSdf(q, c, rc - 4.0f, 8.0f); }, look.cheese);
    if (look.browned)
      for (int i = 0; i < 22; ++i) {
        V at = rnd.InDisc(c, rc * 0.9f);
        float r = rnd.Range(5.0f, 11.0f);
        FillCircle(p, at, r, C(0.82f, 0.50f, 0.16f, 0.55f), 3.0f);
      }
  } else {
    // Shreds of cheese not yet melted, on the sauce.
    for (int i = 0; i < 150; ++i) {
      V at = rnd.InDisc(c, R * 0.70f);
      // Half a turn covers every direction, because the shred extends both ways from its middle.
      float a = rnd.Range(0.0f, kPi);
      V d = V(std::cos(a), std::sin(a)) * rnd.Range(7.0f, 13.0f);
      C col = rnd.Next() < 0.5f ? look.cheese : look.cheeseEdge;
      p.FillWithin(at - 20.0f, at + 20.0f, [=](V q) { return SpritePainter::SegmentSdf(q, at - d, at + d, 7.0f); },
                   col);
    }
  }
  // Pepperoni slices.
  const V slices[] = {{-0.38f, 0.30f}, {0.10f, 0.45f}, {0.44f, 0.14f}, {0.30f, -0.36f}, {-0.12f, -0.48f},
                      {-0.47f, -0.14f}, {0.02f, 0.0f}, {-0.20f, 0.14f}};
  // Each slice is a shadow 3 pixels lower, a rim, a face 6 pixels smaller in radius, and a
  // highlight towards the upper left, where the crust is lit from.
  for (V s : slices) {
    V at = c + s * R;
    FillPolygon(p, RegularPolygon(at + V(0, -3), 29.0f, 10), C(0.3f, 0.05f, 0.03f, 0.25f), 2.0f);
    FillPolygon(p, RegularPolygon(at, 28.0f, 10), look.pepperoniRim);
    FillPolygon(p, RegularPolygon(at, 22.0f, 10), look.pepperoni);
    FillCircle(p, at + V(-7, 7), 5.0f, C(1, 1, 1, quality == 0 ? 0.12f : 0.22f));
  }
  if (look.basil) {
    const V leaves[] = {{-0.20f, 0.46f}, {0.42f, -0.10f}, {-0.33f, -0.36f}, {0.18f, 0.20f}};
    for (size_t i = 0; i < std::size(leaves); ++i) {
      V at = c + leaves[i] * R;
      float ang = 0.8f + 1.7f * static_cast<float>(i);
      // The box reaches 40 pixels each way, so a leaf 26 pixels from middle to tip fits at any
      // angle.
      p.FillWithin(at - 40.0f, at + 40.0f, [=](V q) { return EllipseSdf(q, at, V(26, 13), ang); },
                   C(0.16f, 0.52f, 0.20f, 1));
      p.FillWithin(at - 40.0f, at + 40.0f, [=](V q) {
        V d(std::cos(ang), std::sin(ang));
        return SpritePainter::SegmentSdf(q, at - d * 20.0f, at + d * 20.0f, 3.0f);
      }, C(0.30f, 0.68f, 0.30f, 1));
    }
  }
  if (quality >= 1) {
    // Cut lines through the slices.
    V dirs[4];
    // Each line runs through the centre in both directions, so four directions 45 degrees apart
    // make eight slices.
    for (int k = 0; k < 4; ++k) dirs[k] = V(std::cos(kPi * k / 4.0f + 0.2f), std::sin(kPi * k / 4.0f + 0.2f));
    const float reach = R * 0.83f;
    p.FillWithin(c - reach - 4.0f, c + reach + 4.0f, [&](V q) {
      float d = 1e9f;
      // Taking the nearest line fills all four as one shape. Separate translucent fills would
      // darken the centre where they cross.
      for (V dir : dirs) d = std::min(d, SpritePainter::SegmentSdf(q, c - dir * reach, c + dir * reach, 4.0f));
      return d;
    }, C(0.55f, 0.25f, 0.08f, 0.35f));
  }
  if (look.sparkles) {
    // These centres lie outside the crust, between 1.05 and 1.12 times R from the middle.
    const V spots[] = {{-0.86f, 0.62f}, {0.80f, 0.78f}, {0.90f, -0.55f}, {-0.74f, -0.80f}};
    const float sizes[] = {30, 22, 26, 18};
    for (size_t i = 0; i < std::size(spots); ++i) {
      V at = c + spots[i] * R;
      // A smaller white star on top of each yellow one gives it a bright core.
      FillPolygon(p, StarPolygon(at, sizes[i], sizes[i] * 0.28f, 4), C(1.0f, 0.93f, 0.45f, 1));
      FillPolygon(p, StarPolygon(at, sizes[i] * 0.55f, sizes[i] * 0.16f, 4), C(1, 1, 1, 1));
    }
  }
  return ToSprite(p, name);
}

std::shared_ptr<platform::Sprite> PaintBurst(const std::string& name) {
  const int S = 512;
  const V c(S * 0.5f, S * 0.5f);
  SpritePainter p(S, S);
  p.FillGradient([&](V q) {
    V d = q - c;
    // Reaches 1 at the middle of each canvas side, so the glow fades to nothing before the border
    // and the corners stay clear.
    float r = glm::length(d) / (S * 0.5f);
    float a = std::atan2(d.y, d.x);
    float rays = 0.5f + 0.5f * std::cos(a * 12.0f);
    // Squaring narrows the twelve rays and widens the gaps between them.
    rays = rays * rays;
    float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
    float glow = fade * fade;
    // Halfway out the glow is 0.25, so alpha is about 0.21 on a ray and 0.075 between rays.
    float alpha = std::clamp(glow * (0.30f + 0.55f * rays), 0.0f, 1.0f);
    return C(1.0f, 0.76f, 0.30f, alpha);
  });
  return ToSprite(p, name);
}

}  // namespace game::RewardArt
