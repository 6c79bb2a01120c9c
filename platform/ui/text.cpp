/*
 * Keeps a label's laid-out glyphs cached and turns them into coloured quads. A draw records the
 * pixel density, asks for the layout at that density and adds one quad per glyph. The layout is
 * rebuilt only when the key made from text, settings, box size and markup flag differs from the
 * stored one. Size queries between draws reuse the recorded density, which starts at 1.
 */
#include "platform/ui/text.h"

#include "platform/ui/rect_transform.h"

namespace platform {

TextSettings Text::Settings(float ppu) const {
  TextSettings s;
  s.fontSize = fontSize;
  s.bold = bold;
  s.heavy = heavy;
  s.italic = italic;
  s.alignment = alignment;
  s.wrap = wrap;
  s.overflow = overflow;
  s.autoSize = autoSize;
  s.fontSizeMin = fontSizeMin;
  s.fontSizeMax = fontSizeMax;
  s.lineSpacing = lineSpacing;
  s.characterSpacing = characterSpacing;
  s.pixelsPerUnit = ppu;
  s.spriteSheet = spriteSheet;
  return s;
}

// Compares field by field, so a setting added to TextSettings must be added both here and in
// Settings, or changing it leaves the old layout in place. The sprite sheet is compared by
// pointer, so editing a sheet in place does not trigger a rebuild.
bool Text::SameKey(const Key& k) const {
  const TextSettings &a = key_.settings, &b = k.settings;
  return key_.text == k.text && key_.box == k.box && key_.richText == k.richText && a.fontSize == b.fontSize &&
         a.bold == b.bold && a.heavy == b.heavy && a.italic == b.italic && a.alignment == b.alignment && a.wrap == b.wrap &&
         a.overflow == b.overflow && a.autoSize == b.autoSize && a.fontSizeMin == b.fontSizeMin &&
         a.fontSizeMax == b.fontSizeMax && a.lineSpacing == b.lineSpacing &&
         a.characterSpacing == b.characterSpacing && a.pixelsPerUnit == b.pixelsPerUnit &&
         a.spriteSheet == b.spriteSheet;
}

const TextLayout& Text::Layout(std::optional<float> pixelsPerUnit) {
  float ppu = pixelsPerUnit.value_or(lastPpu_);
  Rect r = rectTransform()->rect();
  Key k{text, Settings(ppu), {r.width, r.height}, richText};
  if (!hasLayout_ || !SameKey(k)) {
    layout_ = TextLayout::Build(RichText::Parse(text, richText), k.box, k.settings);
    key_ = std::move(k);
    hasLayout_ = true;
  }
  return layout_;
}

void Text::PopulateMesh(UiMesh& mesh, const UiBuildContext& ctx) {
  lastPpu_ = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.0f;
  const TextLayout& layout = Layout(lastPpu_);
  Rect r = rectTransform()->rect();
  glm::vec2 origin{r.xMin(), r.yMax()};
  glm::vec4 base = finalColor();
  for (const TextGlyph& g : layout.glyphs) {
    // A <color> replaces the colour; alpha is the lower of the text's and the markup's, so
    // fading the text fades coloured runs too and <alpha=#00> stays hidden.
    glm::vec3 rgb = g.style.hasColor ? g.style.color * glm::vec3(tint) : glm::vec3(base);
    float a = std::min(base.a, g.style.alpha * tint.a);
    glm::vec4 c = g.isSprite && !g.tint ? glm::vec4(glm::vec3(tint), a) : glm::vec4(rgb, a);
    glm::vec2 mn = origin + g.min, mx = origin + g.max;
    // Only the top corners move: a glyph 20 units high with shear 0.2 leans 4 units to the right.
    float skew = g.shear * (mx.y - mn.y);
    const glm::vec2 p[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x + skew, mx.y}, {mn.x + skew, mx.y}};
    const glm::vec2 uv[4] = {{g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}};
    mesh.AddQuad(g.texture, p, uv, c);
  }
}

glm::vec2 Text::GetPreferredSize(float maxWidth) {
  return TextLayout::PreferredSize(RichText::Parse(text, richText), Settings(lastPpu_), maxWidth);
}

float Text::preferredHeight() {
  Rect r = rectTransform()->rect();
  // A width of 0 asks for unwrapped measuring.
  return GetPreferredSize(wrap ? r.width : 0.0f).y;
}

}  // namespace platform
