/*
 * Paints a ribbon badge back to front on one canvas, so later fills cover earlier ones: tails,
 * drop shadow, rim, face, gloss, stars and finally the lettering. Positions hang off the band's
 * centre `c` and half size `half`, with y running upwards. The index picks the colours, the caller
 * brings the word as a finished mask, and ToSprite turns the canvas into the result.
 */
#include "game/kitchen/rewards/pictures/grade_badges.h"

#include <algorithm>

#include "game/kitchen/rewards/pictures/paint_helpers.h"

namespace game::RewardArt {
namespace {

using platform::SpritePainter;
using V = glm::vec2;
using C = glm::vec4;

struct Colours {
  C light, dark, rim;
};

Colours ColoursFor(int i) {
  switch (i) {
    case 0: return {{1.00f, 0.80f, 0.16f, 1}, {1.00f, 0.58f, 0.05f, 1}, {0.72f, 0.36f, 0.02f, 1}};
    case 1: return {{0.45f, 0.85f, 0.36f, 1}, {0.20f, 0.66f, 0.24f, 1}, {0.10f, 0.42f, 0.14f, 1}};
    case 2: return {{0.36f, 0.72f, 1.00f, 1}, {0.16f, 0.48f, 0.90f, 1}, {0.08f, 0.28f, 0.60f, 1}};
    case 3: return {{0.74f, 0.68f, 0.62f, 1}, {0.55f, 0.49f, 0.44f, 1}, {0.34f, 0.30f, 0.27f, 1}};
    // Index 4 and any index outside 0..3 land here, so every value gets a full colour set.
    default: return {{0.96f, 0.40f, 0.34f, 1}, {0.80f, 0.20f, 0.18f, 1}, {0.50f, 0.10f, 0.09f, 1}};
  }
}

}  // namespace

std::shared_ptr<platform::Sprite> PaintGradeBadge(const Mask& word, int colourIndex, const std::string& name) {
  const Colours k = ColoursFor(colourIndex);
  const float W = kBadgeWidth, H = kBadgeHeight;
  SpritePainter p(kBadgeWidth, kBadgeHeight);
  const V c(W * 0.5f, H * 0.5f + 8.0f);
  const V half(285.0f, 70.0f);

  // Ribbon tails folded behind the band, each with a notch.
  for (int side : {-1, 1}) {
    float s = static_cast<float>(side);
    float x0 = c.x + s * (half.x - 30.0f), x1 = c.x + s * (half.x + 62.0f);
    std::vector<V> tail{{x0, c.y + 20}, {x1, c.y + 20}, {x1 - s * 26.0f, c.y - 40}, {x1, c.y - 100},
                        {x0, c.y - 100}};
    // Mirroring by `s` flips the corner order, so one side is reversed to give both tails the same
    // winding.
    if (side > 0) std::reverse(tail.begin(), tail.end());
    FillPolygon(p, tail, k.rim);
    // The fold's shadow where the tail meets the band.
    FillPolygon(p, {{x0, c.y - 100}, {x0 + s * 34.0f, c.y - 100}, {x0 + s * 34.0f, c.y - 70}},
                C(0.1f, 0.05f, 0.0f, 0.35f));
  }
  // Drop shadow, rim and face of the band.
  p.Fill([&](V q) { return SpritePainter::RoundedBox(q, c + V(0, -10), half, 40.0f); }, C(0.15f, 0.08f, 0.0f, 0.35f), 10.0f);
  p.Fill([&](V q) { return SpritePainter::RoundedBox(q, c, half, 40.0f); }, k.rim);
  p.FillGradient([&](V q) {
    // Insetting the face by 9 pixels leaves that much of the rim showing around it.
    float d = SpritePainter::RoundedBox(q, c, half - 9.0f, 32.0f);
    float a = std::clamp(0.5f - d, 0.0f, 1.0f);
    // Runs from 0 at the band's bottom (y 68) to 1 at its top (y 208), so the dark colour lies
    // below and the light one above.
    float t = std::clamp((q.y - (c.y - half.y)) / (2.0f * half.y), 0.0f, 1.0f);
    C col = k.dark + (k.light - k.dark) * t;
    return C(glm::vec3(col), a);
  });
  // A gloss across the upper half.
  p.Fill([&](V q) { return SpritePainter::RoundedBox(q, c + V(0, 30), V(half.x - 26.0f, 20.0f), 20.0f); },
         C(1, 1, 1, 0.22f));
  // Two small stars on the ends of the band.
  for (int side : {-1, 1})
    FillPolygon(p, StarPolygon(c + V(side * (half.x - 42.0f), 0), 18.0f, 8.0f, 5), C(1, 1, 1, 0.9f));

  // An empty mask leaves a blank ribbon. Otherwise the mask's padding must hold the 7-pixel
  // outline and the shadow, which fades out 9 pixels from the letters.
  if (!word.empty()) {
    LetterStyle st;
    st.top = C(1, 1, 1, 1);
    st.bottom = C(1.0f, 0.97f, 0.90f, 1);
    st.inner = k.rim;
    st.innerWidth = 7.0f;
    st.outerWidth = 0.0f;
    st.shadow = C(0.1f, 0.05f, 0.0f, 0.35f);
    st.shadowOffset = V(0, -5);
    st.shadowSoftness = 4.0f;
    V origin = c - V(word.width * 0.5f, word.height * 0.5f) + V(0, 2);
    PaintLetters(p, word, origin, st);
  }
  return ToSprite(p, name);
}

}  // namespace game::RewardArt
