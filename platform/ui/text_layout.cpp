/*
 * Turns parsed rich-text items into positioned glyphs. Each item is first measured in canvas
 * units, the measured items are broken into lines, and the lines are stacked into a block of
 * baselines. Build runs that chain once per trial size when auto-sizing and once more for the
 * final size, then drops lines or adds dots, and finally aligns the lines and emits the glyphs.
 * Measured items point back at the parsed items, so those must outlive every step. Widths come
 * from the fixed layout size, while bitmaps are fetched at the real pixel size.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/font.h"

namespace platform {
namespace {

constexpr float kItalicShear = 0.2f;
constexpr float kHeavyOffsetEm = 0.035f;
// Layout metrics come from one large size, scaled, so a text breaks and measures the same at
// every screen resolution (hinting at small sizes would otherwise move line breaks), and
// auto-size searches never rasterise glyphs.
constexpr int kLayoutPixels = 128;

// One item with its measured extents.
struct Placed {
  // Not owned: it points into the vector given to Measure, which must stay alive and unresized
  // while this is in use.
  const RichText::Item* item;
  float size = 0;           // units
  float advance = 0;        // units, spacing included
  float inkAdvance = 0;     // without the trailing character spacing (line ends)
  float ascent = 0, descent = 0, lineHeight = 0;
  float rasterScale = 1;    // pixels per unit of the glyph bitmap
  Font::Weight weight = Font::Weight::Regular;
  bool heavy = false;
  int pixelSize = 0;
  const Sprite* sprite = nullptr;
  const SpriteSheet* sheet = nullptr;
  bool isSpace = false;
  bool lineBreak = false;
  float cellShift = 0;      // units: a mono-spaced character's offset inside its cell
};

struct Line {
  std::vector<Placed> items;
  float width = 0;
  float ascent = 0, descent = 0, lineHeight = 0;
};

struct Context {
  // Held by reference, so a Context must not outlive the settings it was made from.
  const TextSettings& s;
  float fontSize;
};

// Rounds to the nearest whole pixel size within the font's limits; Measure then derives
// rasterScale from the result, so a clamped or rounded bitmap is still drawn at the requested unit
// size.
int PixelSizeFor(const Context& c, float size) {
  return std::clamp(static_cast<int>(std::lround(size * c.s.pixelsPerUnit)), Font::kMinPixelSize, Font::kMaxPixelSize);
}

std::vector<Placed> Measure(const std::vector<RichText::Item>& items, const Context& c) {
  std::vector<Placed> out;
  // prevChar points into this vector, so the reservation is required: a reallocation during
  // push_back would leave it dangling.
  out.reserve(items.size());
  auto defaultSheet = c.s.spriteSheet ? c.s.spriteSheet : SpriteSheet::Default();
  const Placed* prevChar = nullptr;
  for (const RichText::Item& it : items) {
    Placed p;
    p.item = &it;
    // The floor of 1 unit keeps the division for rasterScale below well defined.
    p.size = std::max(1.0f, it.style.size.Resolve(c.fontSize));
    // Weights add up: level 1 selects the bold face, and level 2 or more also draws it twice. Bold
    // text with one level of markup bold on top gives 1 + 0 + 1 = 2, so it is heavy.
    int level = (c.s.bold ? 1 : 0) + (c.s.heavy ? 1 : 0) + it.style.bold;
    p.weight = level >= 1 ? Font::Weight::Bold : Font::Weight::Regular;
    p.heavy = level >= 2;
    p.pixelSize = PixelSizeFor(c, p.size);
    p.rasterScale = p.pixelSize / p.size;
    // For a size of 32 units this is 32 / 128 = 0.25, so a layout advance of 60 pixels becomes 15
    // units.
    const float metric = p.size / kLayoutPixels;  // units per layout pixel
    Font::Metrics m = Font::GetMetrics(p.weight, kLayoutPixels);
    p.ascent = m.ascent * metric;
    p.descent = m.descent * metric;
    p.lineHeight = m.lineHeight * metric;
    float spacing = it.style.cspace + it.style.cspaceEm * p.size + c.s.characterSpacing * 0.01f * p.size;
    if (it.kind == RichText::Item::Kind::LineBreak) {
      p.lineBreak = true;
      // Clearing prevChar stops kerning across a break or a sprite. It also guarantees that,
      // whenever kerning applies, out.back() is the character being kerned against.
      prevChar = nullptr;
    } else if (it.kind == RichText::Item::Kind::Sprite) {
      std::shared_ptr<SpriteSheet> named = it.sheet.empty() ? nullptr : SpriteSheet::Find(it.sheet);
      // A name that is empty or not found falls back to the text's own sheet or the default one.
      const SpriteSheet* sheet = named ? named.get() : defaultSheet.get();
      p.sheet = sheet;
      p.sprite = sheet ? sheet->Get(it.spriteIndex) : nullptr;
      // A picture that cannot be resolved keeps its place in the list with zero advance.
      if (p.sprite && p.sprite->rect.height > 0) {
        float h = p.size * sheet->scale;
        // The sheet's scale fixes the height and the width follows the picture's proportions: a 60
        // by 30 picture at height 20 is 40 wide.
        float w = h * p.sprite->rect.width / p.sprite->rect.height;
        p.inkAdvance = w;
        p.advance = w + sheet->spacing * p.size + spacing;
      }
      prevChar = nullptr;
    } else {
      p.isSpace = it.codepoint == ' ' || it.codepoint == 0x3000;
      float kern = 0;
      bool mono = it.style.mspace > 0 || it.style.mspaceEm > 0;
      // Kerning needs the same size and weight on both sides, since the pair value is looked up
      // for one face and scaled by one metric.
      if (!mono && prevChar && prevChar->size == p.size && prevChar->weight == p.weight)
        kern = Font::Kerning(p.weight, kLayoutPixels, prevChar->item->codepoint, it.codepoint) * metric;
      if (kern != 0 && !out.empty()) {
        // The correction goes on the previous item, so that this character's start moves while its
        // own width stays as measured.
        out.back().advance += kern;
        out.back().inkAdvance += kern;
      }
      float heavy = p.heavy ? kHeavyOffsetEm * p.size : 0.0f;
      // Heavy text is widened by the offset of its second pass, so the thickened strokes do not
      // run into the next character.
      p.inkAdvance = Font::Advance(p.weight, kLayoutPixels, it.codepoint) * metric + heavy;
      if (float cell = it.style.mspace + it.style.mspaceEm * p.size; cell > 0) {
        // Centres the character in its cell: a cell of 20 and an ink advance of 12 give a shift of
        // 4. The whole cell then counts as the width, even at the end of a line.
        p.cellShift = (cell - p.inkAdvance) * 0.5f;
        p.inkAdvance = cell;
      }
      p.advance = p.inkAdvance + spacing;
    }
    out.push_back(p);
    if (!p.lineBreak && it.kind == RichText::Item::Kind::Char) prevChar = &out.back();
  }
  return out;
}

// Recomputes a line's width and vertical extents from its items, so it must run again after any
// change to them. The base supplies the extents of a line with no items, such as the one after a
// final line break; with a null base such a line gets zero extents.
void CloseLine(Line& line, const Placed* base) {
  // Width ignores trailing spaces and the spacing after the last character.
  float w = 0, end = 0;
  for (const Placed& p : line.items) {
    if (p.lineBreak) continue;
    // With two letters of advance 10 and ink advance 9 followed by a space, the width is 10 + 9 =
    // 19.
    if (!p.isSpace) end = w + p.inkAdvance;
    w += p.advance;
  }
  line.width = end;
  line.ascent = line.descent = line.lineHeight = 0;
  bool any = false;
  for (const Placed& p : line.items) {
    // A break counts only when it is alone, where it gives the blank line its height. Elsewhere it
    // must not make a line of smaller text taller.
    if (p.lineBreak && line.items.size() > 1) continue;
    line.ascent = std::max(line.ascent, p.ascent);
    // Descents are negative, so the lowest one is the minimum.
    line.descent = std::min(line.descent, p.descent);
    line.lineHeight = std::max(line.lineHeight, p.lineHeight);
    any = true;
  }
  if (!any && base) {
    line.ascent = base->ascent;
    line.descent = base->descent;
    line.lineHeight = base->lineHeight;
  }
}

// Greedy word wrap. forcedSplit reports a word that had to be cut (it is wider than the box).
std::vector<Line> BreakLines(std::vector<Placed>& placed, float width, bool wrap, const Placed& base,
                             bool& forcedSplit) {
  std::vector<Line> lines(1);
  forcedSplit = false;
  float x = 0;
  for (size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    Line* line = &lines.back();
    if (p.lineBreak) {
      line->items.push_back(p);
      lines.emplace_back();
      x = 0;
      continue;
    }
    // Spaces never start a new line, they hang past the edge instead. The non-empty test puts at
    // least one item on each wrapped line, so a character wider than the box still makes progress.
    bool overflows = wrap && width > 0 && !p.isSpace && x + p.inkAdvance > width + 1e-3f && !line->items.empty();
    if (overflows) {
      // Back to the last space on this line, if the line has a word before it.
      int breakAt = -1;
      for (int k = static_cast<int>(line->items.size()) - 1; k >= 0; --k)
        if (line->items[k].isSpace) {
          breakAt = k;
          break;
        }
      // Leading spaces alone are no place to break: moving the word down would leave a
      // blank-looking line and gain nothing.
      bool hasWordBefore = false;
      for (int k = 0; k < breakAt; ++k)
        if (!line->items[k].isSpace) hasWordBefore = true;
      Line next;
      if (breakAt >= 0 && hasWordBefore) {
        // The unfinished word moves to the next line. In a box 100 wide, if the line stands at 95
        // and the next letter needs 10, the letters since the last space move down and the letter
        // joins them.
        next.items.assign(line->items.begin() + breakAt + 1, line->items.end());
        line->items.resize(breakAt + 1);  // the space stays at the end, where it takes no width
      } else {
        forcedSplit = true;
      }
      lines.push_back(std::move(next));
      // push_back may have moved the lines, so the pointer is fetched again before use. The
      // position restarts at the sum of the advances that were carried over.
      line = &lines.back();
      x = 0;
      for (auto& q : line->items) x += q.advance;
    }
    line->items.push_back(p);
    x += p.advance;
  }
  for (Line& l : lines) CloseLine(l, &base);
  return lines;
}

struct Block {
  std::vector<Line> lines;
  std::vector<float> baselines;  // from the top, negative down
  float height = 0, width = 0;
  bool forcedSplit = false;
};

// Only box.x matters here; the height is judged afterwards by Fits. The measured items are copied
// into the lines, and they still point into the caller's items.
Block LayoutBlock(const std::vector<RichText::Item>& items, glm::vec2 box, const Context& c, bool wrap,
                  std::vector<Placed>& placedOut) {
  placedOut = Measure(items, c);
  RichText::Item baseItem;
  std::vector<RichText::Item> one{baseItem};
  // A default item supplies the extents for lines that hold nothing.
  Placed base = Measure(one, c).front();
  Block b;
  b.lines = BreakLines(placedOut, box.x, wrap, base, b.forcedSplit);
  float spacing = std::max(0.0f, c.s.lineSpacing);
  float y = 0;
  for (size_t i = 0; i < b.lines.size(); ++i) {
    const Line& l = b.lines[i];
    if (i == 0) {
      y = -l.ascent;
    } else {
      const Line& prev = b.lines[i - 1];
      float gap = std::max(0.0f, prev.lineHeight - (prev.ascent - prev.descent));
      // Line spacing scales the whole step between baselines but not the first ascent. With ascent
      // 30, descent -8 and line height 42 the gap is 4 and the step 8 + 30 + 4 = 42, so two lines
      // sit at -30 and -72 and the block is 80 high.
      y -= (-prev.descent + l.ascent + gap) * spacing;
    }
    b.baselines.push_back(y);
    b.width = std::max(b.width, l.width);
  }
  b.height = b.lines.empty() ? 0.0f : -(b.baselines.back() + b.lines.back().descent);
  return b;
}

bool Fits(const Block& b, glm::vec2 box, bool wrap) {
  if (b.height > box.y + 1e-3f) return false;
  // Wrapped text fails on width only when a word had to be cut; unwrapped text fails when its
  // widest line passes the box.
  if (wrap ? b.forcedSplit : b.width > box.x + 1e-3f) return false;
  return true;
}

}  // namespace

glm::vec2 TextLayout::PreferredSize(const std::vector<RichText::Item>& items, const TextSettings& s, float maxWidth) {
  // Auto-size is ignored: the measurement uses the plain font size.
  Context c{s, s.fontSize};
  std::vector<Placed> placed;
  Block b = LayoutBlock(items, {maxWidth, 0}, c, maxWidth > 0, placed);
  return {b.width, b.height};
}

TextLayout TextLayout::Build(const std::vector<RichText::Item>& items, glm::vec2 box, const TextSettings& s) {
  TextLayout out;
  float size = s.fontSize;
  if (s.autoSize) {
    float lo = std::min(s.fontSizeMin, s.fontSizeMax), hi = std::max(s.fontSizeMin, s.fontSizeMax);
    std::vector<Placed> tmp;
    Context cHi{s, hi};
    if (Fits(LayoutBlock(items, box, cHi, s.wrap, tmp), box, s.wrap)) {
      size = hi;
    } else {
      // Bisects with lo as the largest size known to fit, or the untested minimum, and hi as one
      // that does not. The default range of 54 units is within 0.05 after 11 halvings.
      for (int iter = 0; iter < 12 && hi - lo > 0.05f; ++iter) {
        float mid = (lo + hi) * 0.5f;
        Context cm{s, mid};
        if (Fits(LayoutBlock(items, box, cm, s.wrap, tmp), box, s.wrap)) lo = mid;
        else hi = mid;
      }
      size = lo;
    }
  }
  Context c{s, size};
  std::vector<Placed> placed;
  Block b = LayoutBlock(items, box, c, s.wrap, placed);
  out.fontSize = size;
  // Judged before any line is dropped, so shortened text still reports that it did not fit.
  out.fits = Fits(b, box, s.wrap);

  // Overflow: keep the lines whose bottom is inside the box (always the first).
  size_t keep = b.lines.size();
  if (s.overflow != TextOverflow::Overflow) {
    keep = 0;
    for (size_t i = 0; i < b.lines.size(); ++i) {
      if (i > 0 && -(b.baselines[i] + b.lines[i].descent) > box.y + 1e-3f) break;
      keep = i + 1;
    }
    if (keep < b.lines.size()) {
      out.truncated = true;
      b.lines.resize(keep);
      b.baselines.resize(keep);
      b.height = keep ? -(b.baselines.back() + b.lines.back().descent) : 0.0f;
    }
  }
  std::vector<Placed> dots;
  // Declared outside the branch because the dots placed in the last line point into it until the
  // glyphs are emitted.
  std::vector<RichText::Item> dotItems;
  if (out.truncated && s.overflow == TextOverflow::Ellipsis && keep > 0) {
    Line& last = b.lines.back();
    RichText::Item dot;
    for (auto it = last.items.rbegin(); it != last.items.rend(); ++it)
      if (!it->lineBreak) {
        dot.style = it->item->style;
        break;
      }
    dot.codepoint = '.';
    dotItems.assign(3, dot);
    dots = Measure(dotItems, c);
    float dotsWidth = 0;
    for (auto& d : dots) dotsWidth += d.advance;
    // Trailing spaces and breaks go first, so the dots touch the text. With a box of 100 and dots
    // 15 wide, items are removed until the line is at most 85. The dots are added even if nothing
    // else is left.
    while (!last.items.empty() && (last.items.back().lineBreak || last.items.back().isSpace ||
                                   (box.x > 0 && last.width + dotsWidth > box.x + 1e-3f))) {
      last.items.pop_back();
      CloseLine(last, nullptr);
    }
    for (auto& d : dots) last.items.push_back(d);
    CloseLine(last, nullptr);
    b.width = 0;
    for (auto& l : b.lines) b.width = std::max(b.width, l.width);
  }

  // Relies on the enum's order, three columns by three rows: Right is 5, giving column 2 and row
  // 1.
  int h = static_cast<int>(s.alignment) % 3, v = static_cast<int>(s.alignment) / 3;
  // Centred content 40 high in a box of 100 moves down by 30. Content taller than the box gives a
  // positive shift and sticks out above it.
  float yShift = v == 0 ? 0.0f : v == 1 ? -(box.y - b.height) * 0.5f : -(box.y - b.height);
  for (size_t li = 0; li < b.lines.size(); ++li) {
    const Line& line = b.lines[li];
    float x = h == 0 ? 0.0f : h == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    float baseline = b.baselines[li] + yShift;
    for (const Placed& p : line.items) {
      if (p.lineBreak) continue;
      const RichText::Style& st = p.item->style;
      bool italic = st.italic || s.italic;
      if (p.sprite && p.sheet) {
        float hgt = p.size * p.sheet->scale;
        TextGlyph g;
        g.texture = p.sprite->texture;
        glm::vec4 uv = p.sprite->uvRect();
        g.uv = {uv.x, uv.y, uv.x + uv.z, uv.y + uv.w};
        g.min = {x, baseline - p.sheet->baselineOffset * p.size};
        g.max = {x + p.inkAdvance, g.min.y + hgt};
        g.isSprite = true;
        g.tint = p.item->tint;
        g.spriteIndex = p.item->spriteIndex;
        g.line = static_cast<int>(li);
        g.style = st;
        g.size = p.size;
        out.glyphs.push_back(g);
      } else if (const Font::Glyph& glyph = Font::GetGlyph(p.weight, p.pixelSize, p.item->codepoint);
                 glyph.visible && !p.isSpace) {
        TextGlyph g;
        g.texture = glyph.page;
        g.uv = glyph.uv;
        // Bitmap offsets are in pixels: at 72 pixels for 36 units the scale is 2, so an offset of
        // 10 pixels becomes 5 units.
        g.min = {x + p.cellShift + glyph.offset.x / p.rasterScale, baseline + glyph.offset.y / p.rasterScale};
        g.max = g.min + glyph.size / p.rasterScale;
        g.shear = italic ? kItalicShear : 0.0f;
        if (italic) {  // slant about the baseline
          // The mesh slants from the bottom edge, so the quad is shifted first to keep the
          // baseline fixed: a bottom 5 units below it moves 1 unit left.
          float below = g.min.y - baseline;
          g.min.x += below * kItalicShear;
          g.max.x += below * kItalicShear;
        }
        g.codepoint = p.item->codepoint;
        g.line = static_cast<int>(li);
        g.style = st;
        g.size = p.size;
        out.glyphs.push_back(g);
        if (p.heavy) {  // a second pass a little to the right thickens the strokes
          g.min.x += kHeavyOffsetEm * p.size;
          g.max.x += kHeavyOffsetEm * p.size;
          out.glyphs.push_back(g);
        }
      }
      x += p.advance;
    }
  }
  out.lineCount = static_cast<int>(b.lines.size());
  out.contentSize = {b.width, b.height};
  return out;
}

}  // namespace platform
