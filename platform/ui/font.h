#pragma once
// Glyphs for UI text: the game's font (Comfortaa, regular and bold) rasterised by SDL_ttf at
// the pixel size a text needs, packed into shared glyph-atlas textures (white, coverage in
// alpha). Characters the font lacks come from DejaVu Sans; a missing font file is reported
// once and replaced by the fallback. With no usable font at all, glyphs keep approximate
// metrics (layout still works) and draw nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace platform {

class Font {
 public:
  enum class Weight { Regular = 0, Bold = 1 };

  struct Metrics {
    float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
  };
  struct Glyph {
    bool visible = false;        // false: blank (space) or nothing rasterised
    std::shared_ptr<Texture> page;
    glm::vec4 uv{0.0f};          // uMin, vMin, uMax, vMax
    glm::vec2 offset{0.0f};      // bitmap's bottom-left from the pen on the baseline, pixels
    glm::vec2 size{0.0f};        // bitmap size, pixels
    float advance = 0;           // pixels
  };

  // Sizes are clamped to this range (atlas pages must hold a glyph).
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 220;

  static Metrics GetMetrics(Weight weight, int pixelSize);
  // A glyph of the weight's face (or the fallback face); never nullptr.
  static const Glyph& GetGlyph(Weight weight, int pixelSize, uint32_t codepoint);
  static float Kerning(Weight weight, int pixelSize, uint32_t left, uint32_t right);
  // Advance of a character without rasterising it (layout metrics).
  static float Advance(Weight weight, int pixelSize, uint32_t codepoint);

  // The atlas pages made so far (tests, debugging views).
  static std::vector<std::shared_ptr<Texture>> AtlasPages();
  // Whether a real font face could be opened.
  static bool Available();
  // Which file serves a weight ("" when none).
  static std::string FacePath(Weight weight);
  // Drops every rasterised glyph (atlas pages are cleared, not freed).
  static void ClearCache();
};

}  // namespace platform
