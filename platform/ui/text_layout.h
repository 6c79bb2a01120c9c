#pragma once
// Lays out parsed rich text in a box: glyph metrics from the font at the pixel density the
// text is drawn at, word wrapping, alignment, line spacing, character spacing, auto-sizing
// and overflow. The result is in canvas units relative to the box's top-left corner
// (x right, y up, so everything inside has y <= 0).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/sprite_sheet.h"

namespace platform {

enum class TextAlignment {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};

enum class TextOverflow {
  Overflow,  // draw everything, even outside the box
  Truncate,  // drop the lines that do not fit in the box's height
  Ellipsis,  // as Truncate, and end the last kept line with "..."
};

struct TextSettings {
  float fontSize = 36.0f;
  bool bold = true;            // base weight; <b> adds one more
  bool heavy = false;          // one step heavier than the base, as if wrapped in <b> (titles, button labels)
  bool italic = false;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  bool autoSize = false;
  float fontSizeMin = 18.0f, fontSizeMax = 72.0f;
  float lineSpacing = 1.0f;    // multiple of the font's line height
  float characterSpacing = 0;  // 1/100 em after each character
  float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit
  std::shared_ptr<SpriteSheet> spriteSheet;  // nullptr: the default sheet
};

struct TextGlyph {
  std::shared_ptr<Texture> texture;
  glm::vec2 min{0}, max{0};    // units, from the box's top-left
  glm::vec4 uv{0};             // uMin, vMin, uMax, vMax
  float shear = 0;             // italic: x shift per unit of height above the bottom edge
  bool isSprite = false;
  bool tint = false;
  uint32_t codepoint = 0;
  int spriteIndex = -1;
  int line = 0;
  RichText::Style style;
  float size = 0;              // resolved font size, units
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;
  glm::vec2 contentSize{0};    // widest line, total height (units)
  float fontSize = 0;          // the size used (after auto-size)
  int lineCount = 0;
  bool fits = true;            // everything fitted the box (width when not wrapping, height)
  bool truncated = false;

  // Lays out `text` in a box of boxSize units.
  static TextLayout Build(const std::vector<RichText::Item>& items, glm::vec2 boxSize, const TextSettings& s);
  // Size the text wants with no box: widest line and total height at settings.fontSize.
  static glm::vec2 PreferredSize(const std::vector<RichText::Item>& items, const TextSettings& s,
                                 float maxWidth = 0.0f);
};

}  // namespace platform
