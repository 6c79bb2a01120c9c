/*
 * Paints the praise word and the glowing band behind it, both driven by one intensity. PaletteFor
 * gives the two pictures matching colours: the word uses the fill and outline colours, the band
 * the glow. PraiseWord supplies the text, which the caller must rasterise into a mask before
 * PaintPraiseWord can letter it. Word and palette lookups clamp the intensity, but the painters
 * also calculate with the raw value, so callers should keep it within 0..7.
 */
#include "game/kitchen/rewards/pictures/praise_pictures.h"

#include <algorithm>
#include <cmath>

#include "game/kitchen/rewards/pictures/paint_helpers.h"

namespace game::RewardArt {
namespace {

using platform::SpritePainter;
using V = glm::vec2;
using C = glm::vec4;

// Colours from cool to hot as the praise grows: fill top, fill bottom, outline.
struct Palette {
  C top, bottom, outline, glow;
};

Palette PaletteFor(int i) {
  // One row per level, in the same order as the words in PraiseWord; both tables must grow with
  // kPraiseLevels.
  static const Palette table[kPraiseLevels] = {
      {{0.62f, 1.00f, 0.80f, 1}, {0.20f, 0.78f, 0.55f, 1}, {0.06f, 0.40f, 0.30f, 1}, {0.30f, 0.85f, 0.65f, 1}},
      {{0.60f, 0.90f, 1.00f, 1}, {0.18f, 0.58f, 0.98f, 1}, {0.06f, 0.25f, 0.56f, 1}, {0.30f, 0.65f, 1.00f, 1}},
      {{0.80f, 0.70f, 1.00f, 1}, {0.50f, 0.32f, 0.95f, 1}, {0.22f, 0.10f, 0.50f, 1}, {0.55f, 0.40f, 1.00f, 1}},
      {{1.00f, 0.70f, 0.95f, 1}, {0.88f, 0.24f, 0.72f, 1}, {0.45f, 0.06f, 0.36f, 1}, {0.95f, 0.35f, 0.80f, 1}},
      {{1.00f, 0.88f, 0.50f, 1}, {1.00f, 0.55f, 0.10f, 1}, {0.55f, 0.22f, 0.02f, 1}, {1.00f, 0.62f, 0.20f, 1}},
      {{1.00f, 0.78f, 0.40f, 1}, {0.98f, 0.32f, 0.12f, 1}, {0.50f, 0.08f, 0.04f, 1}, {1.00f, 0.40f, 0.15f, 1}},
      {{1.00f, 0.95f, 0.55f, 1}, {1.00f, 0.25f, 0.45f, 1}, {0.45f, 0.02f, 0.20f, 1}, {1.00f, 0.35f, 0.50f, 1}},
      {{1.00f, 1.00f, 0.75f, 1}, {1.00f, 0.70f, 0.00f, 1}, {0.55f, 0.20f, 0.00f, 1}, {1.00f, 0.80f, 0.15f, 1}},
  };
  return table[std::clamp(i, 0, kPraiseLevels - 1)];
}

float Smooth(float t) {
  // Clamping first makes inputs below 0 give 0 and above 1 give 1, which the band relies on for
  // its flat middle and clear edges.
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

const char* PraiseWord(int intensity) {
  static const char* words[kPraiseLevels] = {"Nice!",   "Great!",     "Awesome!",    "Superb!",
                                             "Amazing!", "Fantastic!", "Incredible!", "Perfect!"};
  return words[std::clamp(intensity, 0, kPraiseLevels - 1)];
}

std::shared_ptr<platform::Sprite> PaintPraiseWord(const Mask& word, int intensity, const std::string& name) {
  const Palette k = PaletteFor(intensity);
  const int W = 1024, H = 320;
  SpritePainter p(W, H);
  if (!word.empty()) {
    LetterStyle st;
    st.top = k.top;
    st.bottom = k.bottom;
    st.inner = C(1, 1, 1, 1);
    st.innerWidth = 9.0f;
    st.outer = k.outline;
    // The two outlines reach 18 pixels and the shadow fades out at 22, which fits inside the 30
    // pixels of kPraisePadding.
    st.outerWidth = 9.0f;
    st.shadow = C(glm::vec3(k.outline) * 0.5f, 0.45f);
    st.shadowOffset = V(0, -10);
    st.shadowSoftness = 8.0f;
    // Rises from 0.25 at intensity 0 to 0.60 at 7.
    st.shine = 0.25f + 0.05f * intensity;
    V origin(std::round((W - word.width) * 0.5f), std::round((H - word.height) * 0.5f));
    PaintLetters(p, word, origin, st);
  }
  // The strongest praise sparkles.
  if (intensity >= 4) {
    Scatter rnd(static_cast<uint32_t>(intensity * 31));
    // Two sparkles at intensity 4, up to five at 7.
    int n = intensity - 2;
    for (int i = 0; i < n; ++i) {
      // Sparkles keep to strips along the top and bottom. With the largest radius of 26 they reach
      // no nearer than 4 pixels to the canvas edge.
      V at(rnd.Range(60.0f, W - 60.0f), rnd.Next() < 0.5f ? rnd.Range(H - 70.0f, H - 30.0f) : rnd.Range(30.0f, 70.0f));
      float r = rnd.Range(16.0f, 26.0f);
      FillPolygon(p, StarPolygon(at, r, r * 0.25f, 4), C(1, 1, 0.85f, 1));
    }
  }
  return ToSprite(p, name);
}

std::shared_ptr<platform::Sprite> PaintPraiseGradient(int intensity, const std::string& name) {
  const Palette k = PaletteFor(intensity);
  const int W = 512, H = 256;
  // From intensity 0 to 7 the half height grows from 0.40 to 0.65, the reach from 0.55 to 1 and
  // the peak from 0.55 to 0.90.
  const float f = intensity / static_cast<float>(kPraiseLevels - 1);  // 0 .. 1
  const float bandHalf = 0.40f + 0.25f * f;  // of the height
  const float reach = 0.55f + 0.45f * f;     // how far out along x the glow stays strong
  const float peak = 0.55f + 0.35f * f;
  SpritePainter p(W, H);
  p.FillGradient([&](V q) {
    float u = (q.x / W) * 2.0f - 1.0f, v = (q.y / H) * 2.0f - 1.0f;  // -1 .. 1
    // Strongest on the middle line and gone at `bandHalf`, which stays below 1, so the glow ends
    // before the top and bottom edges.
    float across = 1.0f - Smooth(std::abs(v) / bandHalf);
    // Full strength out to 0.4 * reach, then falling to zero at the sides: flat to 0.22 at
    // intensity 0 and to 0.40 at 7.
    float along = 1.0f - Smooth((std::abs(u) - reach * 0.4f) / (1.0f - reach * 0.4f));
    float a = peak * across * along;
    // Livelier bands carry streaks of light.
    if (f > 0.3f) {
      // Starts at intensity 3 (3/7 is about 0.43). The streaks come from dimming the glow between
      // them, by up to a quarter at intensity 7, and the inner sine makes them waver along x.
      float streak = 0.5f + 0.5f * std::sin(q.y * 0.25f + std::sin(q.x * 0.01f) * 2.0f);
      a *= 1.0f - 0.25f * f * streak;
    }
    // Whitens the core most, as `across` squared drops quickly away from the middle line.
    C col = glm::mix(k.glow, C(1.0f, 1.0f, 0.92f, 1.0f), 0.35f * across * across);
    return C(glm::vec3(col), std::clamp(a, 0.0f, 1.0f));
  });
  return ToSprite(p, name);
}

}  // namespace game::RewardArt
