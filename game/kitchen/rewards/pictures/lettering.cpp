/*
 * Turns a word into a coverage mask and paints such masks with outlines, fill and shadow.
 * RasteriseWord copies glyph pixels from the font's pages into a Mask, which is then independent
 * of the font. SignedDistance derives a distance field from the mask with two distance transforms,
 * and both Embolden and PaintLetters threshold that field, so an outline of some width is simply
 * the pixels below that distance. The mask's size limits what can be painted, so its padding must
 * be chosen for the widest outline and shadow.
 */
#include "game/kitchen/rewards/pictures/lettering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"

namespace game::RewardArt {
namespace {

using platform::Font;

// Stands for "no seed here" in the transforms and "outside the mask" in PaintLetters. Real
// distances stay at or below its square root, 1e10, so the two cannot be confused.
constexpr float kFar = 1e20f;

// Exact squared Euclidean distance along one row or column (Felzenszwalb and Huttenlocher).
void Distance1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
  // Keeps the lower envelope of one parabola per sample: `v` holds their positions, `z` the
  // borders between them. The input needs at least one sample, `v` room for n entries and `z` for
  // n + 1. For f = {0, far, far, 0} the parabolas at 0 and 3 survive with their border at 1.5,
  // giving d = {0, 1, 1, 0}.
  const int n = static_cast<int>(f.size());
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    float s;
    for (;;) {
      int p = v[k];
      // Where the parabolas at p and q cross. If that lies at or before the start of p's stretch,
      // p is hidden and gets dropped.
      s = ((f[q] + q * q) - (f[p] + p * p)) / (2.0f * (q - p));
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) s = z[k];
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  // The borders rise from left to right and end in kFar, so one forward walk finds the parabola
  // for each sample.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance from every pixel to the nearest pixel where `seed` holds.
std::vector<float> SquaredDistanceTo(const Mask& m, bool inside) {
  const int w = m.width, h = m.height;
  std::vector<float> grid(static_cast<size_t>(w) * h);
  // Seeds start at 0 and the rest at kFar. With no seed at all, the whole grid stays at kFar.
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = ((m.coverage[i] >= 0.5f) == inside) ? 0.0f : kFar;
  int n = std::max(w, h);
  std::vector<float> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  // Distance1D takes its length from `f`, so `f` and `d` are resized for each direction, while `v`
  // and `z` fit the longer side.
  f.resize(h), d.resize(h);
  // Columns first, then rows over the column results. Squared distances add up: 3 across and 4 up
  // gives 9 + 16 = 25.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
    Distance1D(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
  }
  f.resize(w), d.resize(w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[x] = grid[static_cast<size_t>(y) * w + x];
    Distance1D(f, d, v, z);
    for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = d[x];
  }
  return grid;
}

// Blends colours with straight alpha, hence the division by the result's alpha; the early return
// avoids dividing by zero. Half-opaque over half-opaque gives alpha 0.75, two thirds of the colour
// from `src`.
glm::vec4 Over(glm::vec4 dst, glm::vec4 src) {
  float a = src.a + dst.a * (1.0f - src.a);
  if (a <= 0.0f) return glm::vec4(glm::vec3(src), 0.0f);
  return {(glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a, a};
}

// A one-pixel soft edge: for edge 9, full at distance 8.5, half at 9 and nothing at 9.5.
float Ramp(float edge, float d) { return std::clamp(edge - d + 0.5f, 0.0f, 1.0f); }

}  // namespace

Mask RasteriseWord(const std::string& word, int px, int padding, float tracking) {
  Mask m;
  if (!Font::Available()) return m;
  const auto weight = Font::Weight::Bold;
  px = std::clamp(px, Font::kMinPixelSize, Font::kMaxPixelSize);
  std::vector<uint32_t> cps = platform::RichText::DecodeUtf8(word);
  Font::Metrics metrics = Font::GetMetrics(weight, px);
  // Lay the word out along a baseline and find its inked extent.
  struct Placed {
    // Points at the font's own glyph, so it must stay valid through the later GetGlyph calls until
    // the copy below.
    const Font::Glyph* glyph;
    float x;
  };
  std::vector<Placed> placed;
  float pen = 0.0f, minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (i > 0) pen += Font::Kerning(weight, px, cps[i - 1], cps[i]);
    const Font::Glyph& g = Font::GetGlyph(weight, px, cps[i]);
    // A glyph without ink, such as a space, is not placed but still moves the pen on.
    if (g.visible && g.page) {
      placed.push_back({&g, pen});
      minX = std::min(minX, pen + g.offset.x);
      maxX = std::max(maxX, pen + g.offset.x + g.size.x);
      minY = std::min(minY, g.offset.y);
      maxY = std::max(maxY, g.offset.y + g.size.y);
    }
    pen += g.advance + tracking;
  }
  if (placed.empty()) return m;
  // Keep the font's full height so that words of one size share a baseline.
  minY = std::min(minY, metrics.descent);
  maxY = std::max(maxY, metrics.ascent);
  m.padding = padding;
  m.width = static_cast<int>(std::ceil(maxX - minX)) + 2 * padding;
  m.height = static_cast<int>(std::ceil(maxY - minY)) + 2 * padding;
  m.coverage.assign(static_cast<size_t>(m.width) * m.height, 0.0f);
  for (const Placed& p : placed) {
    const Font::Glyph& g = *p.glyph;
    const auto& src = g.page->pixels();
    int pw = g.page->width(), ph = g.page->height();
    int sx0 = static_cast<int>(std::lround(g.uv.x * pw)), sy0 = static_cast<int>(std::lround(g.uv.y * ph));
    int gw = static_cast<int>(g.size.x), gh = static_cast<int>(g.size.y);
    int dx0 = padding + static_cast<int>(std::lround(p.x + g.offset.x - minX));
    int dy0 = padding + static_cast<int>(std::lround(g.offset.y - minY));
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x) {
        int dx = dx0 + x, dy = dy0 + y;
        // Rounding positions to whole pixels can push a glyph's edge past the mask; those pixels
        // are dropped.
        if (dx < 0 || dy < 0 || dx >= m.width || dy >= m.height) continue;
        float a = src[(static_cast<size_t>(sy0 + y) * pw + sx0 + x) * 4 + 3] / 255.0f;
        float& c = m.coverage[static_cast<size_t>(dy) * m.width + dx];
        // Glyph boxes may overlap after kerning, so the stronger coverage wins and a neighbour's
        // empty corner erases nothing.
        c = std::max(c, a);
      }
  }
  return m;
}

Mask RasteriseWordToFit(const std::string& word, int maxPx, float maxWidth, int padding, float trackingEm) {
  Mask m = RasteriseWord(word, maxPx, padding, trackingEm * maxPx);
  if (m.empty()) return m;
  float inked = static_cast<float>(m.width - 2 * padding);
  if (inked <= maxWidth) return m;
  // Scales the size by the overshoot: 550 inked pixels at size 110 with room for 420 give size 84.
  // The font's minimum size takes precedence over the width.
  int px = std::max(Font::kMinPixelSize, static_cast<int>(maxPx * maxWidth / inked));
  return RasteriseWord(word, px, padding, trackingEm * px);
}

std::vector<float> SignedDistance(const Mask& m) {
  std::vector<float> out(m.coverage.size(), 0.0f);
  if (m.empty()) return out;
  std::vector<float> toInside = SquaredDistanceTo(m, true), toOutside = SquaredDistanceTo(m, false);
  for (size_t i = 0; i < out.size(); ++i) {
    // Between pixel centres the edge lies half a pixel off; the coverage refines it.
    float c = m.coverage[i];
    // An inside pixel beside an outside one gets -(1 - 0.5) = -0.5. An outside neighbour with
    // coverage 0.2 gets 1 - 0.5 + 0.3 = 0.8.
    if (c >= 0.5f) out[i] = -(std::sqrt(toOutside[i]) - 0.5f);
    else out[i] = std::sqrt(toInside[i]) - 0.5f + (0.5f - c);
  }
  return out;
}

Mask Embolden(const Mask& m, float pixels) {
  Mask out = m;
  std::vector<float> sd = SignedDistance(m);
  // The mask keeps its size, so growth beyond the padding is cut off.
  for (size_t i = 0; i < sd.size(); ++i) out.coverage[i] = Ramp(pixels, sd[i]);
  return out;
}

void PaintLetters(platform::SpritePainter& canvas, const Mask& m, glm::vec2 origin, const LetterStyle& st) {
  if (m.empty()) return;
  std::vector<float> sd = SignedDistance(m);
  auto distAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= m.width || y >= m.height) return kFar;
    return sd[static_cast<size_t>(y) * m.width + x];
  };
  const float ring1 = st.innerWidth, ring2 = st.innerWidth + st.outerWidth;
  // The letters' own vertical extent (inside the padding) drives the fill gradient.
  const float y0 = static_cast<float>(m.padding), y1 = static_cast<float>(m.height - m.padding);
  const int ox = static_cast<int>(std::lround(origin.x)), oy = static_cast<int>(std::lround(origin.y));
  const int sx = static_cast<int>(std::lround(st.shadowOffset.x)), sy = static_cast<int>(std::lround(st.shadowOffset.y));
  canvas.FillGradient([&](glm::vec2 p) {
    int x = static_cast<int>(p.x) - ox, y = static_cast<int>(p.y) - oy;
    // Starts from the shadow's colour at zero alpha, so a pixel nothing reaches stays transparent.
    glm::vec4 c(glm::vec3(st.shadow), 0.0f);
    // Shadow of the whole lettering, softened by distance.
    float ds = distAt(x - sx, y - sy);
    if (ds < kFar && st.shadow.a > 0.0f) {
      // Fades across shadowSoftness pixels centred on the outermost outline: with outlines of 18
      // and softness 6, from full at 15 to none at 21. The next line smooths the ramp.
      float a = std::clamp((ring2 + st.shadowSoftness * 0.5f - ds) / std::max(st.shadowSoftness, 1.0f), 0.0f, 1.0f);
      c = glm::vec4(glm::vec3(st.shadow), st.shadow.a * a * a * (3.0f - 2.0f * a));
    }
    float d = distAt(x, y);
    // Beyond the mask there can still be shadow, because it was sampled at a shifted position, but
    // no outline or fill.
    if (d >= kFar) return c;
    // The outer outline is laid under the whole letter, then the inner one and the fill cover its
    // middle, so no gaps open between the layers.
    if (st.outerWidth > 0.0f) c = Over(c, glm::vec4(glm::vec3(st.outer), st.outer.a * Ramp(ring2, d)));
    if (st.innerWidth > 0.0f) c = Over(c, glm::vec4(glm::vec3(st.inner), st.inner.a * Ramp(ring1, d)));
    float cover = m.At(x, y);
    if (cover > 0.0f) {
      float t = std::clamp((static_cast<float>(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
      glm::vec4 fill = st.bottom + (st.top - st.bottom) * t;
      if (st.shine > 0.0f && t > 0.55f && t < 0.8f) fill = glm::mix(fill, glm::vec4(1.0f, 1.0f, 1.0f, fill.a), st.shine);
      c = Over(c, glm::vec4(glm::vec3(fill), fill.a * cover));
    }
    return c;
  });
}

}  // namespace game::RewardArt
