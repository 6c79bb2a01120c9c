/*
 * Paints one line of text into a new texture on the CPU. The parsed text is measured first to size
 * the texture, then laid out, and each glyph is resampled from its font page into a single
 * coverage map. An optional second map widens that coverage into an outline, and the last pass
 * blends letter over outline into RGBA bytes. Only coverage is taken from the glyphs, so the
 * colours come from the style alone.
 */
#include "game/menus/text_sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace game {
namespace {

// Alpha of a glyph page at a texel, 0 outside the page.
float Coverage(const platform::Texture& page, int x, int y) {
  // The four-texel blend in Render reaches one texel past a glyph's edge, which may lie off the
  // page; such reads count as empty.
  if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return 0.0f;
  return page.pixels()[(static_cast<size_t>(y) * page.width() + x) * 4 + 3] / 255.0f;
}

}  // namespace

std::shared_ptr<platform::Texture> TextSprite::Render(const std::string& text, const Style& style, int margin) {
  platform::TextSettings s;
  s.fontSize = style.pixelSize;
  s.wrap = false;
  s.alignment = platform::TextAlignment::TopLeft;
  s.characterSpacing = style.characterSpacing;
  auto items = platform::RichText::Parse(text);
  glm::vec2 want = platform::TextLayout::PreferredSize(items, s);
  // The outline needs room beyond the margin, or it would be cut off at the border. With margin 8
  // and outline 4 the pad is 12, so text measuring 100 by 40 gets a 124 by 64 texture and its top
  // left corner lands at x 12, y 52.
  const int pad = margin + style.outline;
  const int w = std::max(4, static_cast<int>(std::ceil(want.x)) + 2 * pad);
  const int h = std::max(4, static_cast<int>(std::ceil(want.y)) + 2 * pad);
  platform::TextLayout layout = platform::TextLayout::Build(items, want, s);

  // Coverage of the letters, in the texture's pixels (row 0 at the bottom).
  std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);
  for (const auto& g : layout.glyphs) {
    if (!g.texture || g.isSprite) continue;
    const platform::Texture& page = *g.texture;
    // The glyph's box in texture pixels: layout y runs down from the top-left corner.
    const float x0 = pad + g.min.x, x1 = pad + g.max.x;
    const float yTop = h - pad + g.max.y, yBottom = h - pad + g.min.y;
    const int px0 = static_cast<int>(std::floor(x0)), px1 = static_cast<int>(std::ceil(x1));
    const int py0 = static_cast<int>(std::floor(yBottom)), py1 = static_cast<int>(std::ceil(yTop));
    for (int py = std::max(0, py0); py < std::min(h, py1); ++py) {
      for (int px = std::max(0, px0); px < std::min(w, px1); ++px) {
        float u = (px + 0.5f - x0) / std::max(1e-3f, x1 - x0);
        float v = (py + 0.5f - yBottom) / std::max(1e-3f, yTop - yBottom);
        if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
        // Texel centres lie at half units, so taking off 0.5 makes the whole part name the lower
        // texel and the fraction its neighbour's weight: 3.25 mixes texel 3 at 0.75 with texel 4
        // at 0.25.
        float tu = (g.uv.x + (g.uv.z - g.uv.x) * u) * page.width() - 0.5f;
        float tv = (g.uv.y + (g.uv.w - g.uv.y) * v) * page.height() - 0.5f;
        int ix = static_cast<int>(std::floor(tu)), iy = static_cast<int>(std::floor(tv));
        float fx = tu - ix, fy = tv - iy;
        float a = Coverage(page, ix, iy) * (1 - fx) * (1 - fy) + Coverage(page, ix + 1, iy) * fx * (1 - fy) +
                  Coverage(page, ix, iy + 1) * (1 - fx) * fy + Coverage(page, ix + 1, iy + 1) * fx * fy;
        float& c = cover[static_cast<size_t>(py) * w + px];
        // Glyph boxes may overlap; keeping the larger value stops an empty corner of one from
        // erasing its neighbour, and the sum from passing 1.
        c = std::max(c, a);
      }
    }
  }

  // The outline: the letters' coverage grown by the outline's width, one axis at a time.
  std::vector<float> rim;
  if (style.outline > 0 && style.outlineColor.a > 0.0f) {
    const int r = style.outline;
    // A maximum over a square can be split into a pass along x and a pass along y over its result.
    // For an outline of 3 that is 7 + 7 reads a pixel instead of 49.
    std::vector<float> across(cover.size(), 0.0f);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float best = 0.0f;
        for (int dx = std::max(-r, -x); dx <= std::min(r, w - 1 - x); ++dx)
          best = std::max(best, cover[static_cast<size_t>(y) * w + x + dx]);
        across[static_cast<size_t>(y) * w + x] = best;
      }
    rim.assign(cover.size(), 0.0f);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float best = 0.0f;
        for (int dy = std::max(-r, -y); dy <= std::min(r, h - 1 - y); ++dy)
          best = std::max(best, across[static_cast<size_t>(y + dy) * w + x]);
        rim[static_cast<size_t>(y) * w + x] = best;
      }
  }

  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  for (size_t i = 0; i < cover.size(); ++i) {
    // Letter over outline, straight alpha.
    glm::vec4 top(glm::vec3(style.color), style.color.a * cover[i]);
    glm::vec4 under(glm::vec3(style.outlineColor), rim.empty() ? 0.0f : style.outlineColor.a * rim[i]);
    float a = top.a + under.a * (1.0f - top.a);
    // Dividing by the combined alpha gives back straight colour: a letter at 0.5 over a solid
    // outline yields alpha 1 and an even mix. At alpha 0 the letter's colour is kept, avoiding a
    // division by zero.
    glm::vec3 c = a > 0.0f ? (glm::vec3(top) * top.a + glm::vec3(under) * under.a * (1.0f - top.a)) / a : glm::vec3(top);
    rgba[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
    rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
    rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
  }
  auto tex = platform::Texture::FromPixels(w, h, std::move(rgba));
  tex->name = "Text " + text;
  return tex;
}

}  // namespace game
