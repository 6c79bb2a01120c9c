// Rich text: the markup parser and the layout of styled glyphs and inline sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "ui_test_helpers.h"

using namespace platform;
using Kind = RichText::Item::Kind;

namespace {

// Sprites, line breaks and codepoints from 128 up are dropped, so a test can compare the result
// with a plain ASCII literal.
std::string Chars(const std::vector<RichText::Item>& items) {
  std::string s;
  for (auto& it : items)
    if (it.kind == Kind::Char && it.codepoint < 128) s += static_cast<char>(it.codepoint);
  return s;
}

// Finds the nth match, counted from zero. The decrement stands last in the condition so that only
// matching characters use it up: with nth = 1 the first match compares 1 and leaves 0, and the
// second is returned. The result refers into `items`, which must therefore outlive it.
const RichText::Item& CharAt(const std::vector<RichText::Item>& items, char c, int nth = 0) {
  for (auto& it : items)
    if (it.kind == Kind::Char && it.codepoint == static_cast<uint32_t>(c) && nth-- == 0) return it;
  // Static, so the reference is still valid after a failed search. ADD_FAILURE does not end the
  // test, and the caller's checks go on against this default item.
  static RichText::Item none;
  ADD_FAILURE() << "no '" << c << "'";
  return none;
}

// Glyph quads of one character in a layout.
std::vector<TextGlyph> GlyphsOf(const TextLayout& l, char c) {
  std::vector<TextGlyph> out;
  for (auto& g : l.glyphs)
    if (!g.isSprite && g.codepoint == static_cast<uint32_t>(c)) out.push_back(g);
  return out;
}

// Wrapping is off so that measured widths come from the glyphs and their spacing, not from the box
// they are laid out in.
TextSettings Plain(float size = 40.0f) {
  TextSettings s;
  s.fontSize = size;
  s.wrap = false;
  return s;
}

}  // namespace

TEST(UiRichText, TagsNestAndCloseInOrder) {
  // Two colours are nested here, so closing the inner one must bring red back for E, while closing
  // the outer one must leave F with no colour at all. Bold is opened first and closed last, so it
  // spans A to F.
  auto items = RichText::Parse("<b>A<i>B<color=#ff0000>C<color=green>D</color>E</color></i>F</b>G");
  EXPECT_EQ(Chars(items), "ABCDEFG");
  EXPECT_EQ(CharAt(items, 'A').style.bold, 1);
  EXPECT_FALSE(CharAt(items, 'A').style.italic);
  EXPECT_TRUE(CharAt(items, 'B').style.italic);
  EXPECT_TRUE(CharAt(items, 'C').style.hasColor);
  EXPECT_EQ(CharAt(items, 'C').style.color, glm::vec3(1, 0, 0));
  EXPECT_EQ(CharAt(items, 'D').style.color, glm::vec3(0, 1, 0));
  EXPECT_EQ(CharAt(items, 'E').style.color, glm::vec3(1, 0, 0));  // back to the outer colour
  EXPECT_FALSE(CharAt(items, 'F').style.hasColor);
  EXPECT_FALSE(CharAt(items, 'F').style.italic);
  EXPECT_EQ(CharAt(items, 'F').style.bold, 1);
  EXPECT_EQ(CharAt(items, 'G').style.bold, 0);
}

TEST(UiRichText, ValuesOfSizeColourAlphaAndSpacing) {
  auto items = RichText::Parse(
      "<size=30>a</size><size=50%>b<size=+10>c</size></size><alpha=#80>d<color=#11223344>e</color>"
      "<cspace=-5>f<cspace=0.1em>g</cspace>h</cspace><color=\"#abc\">i</color>");
  // Resolve takes the base size, 60 here. The percentage gives 60 * 0.5 = 30, and +10 gives 70
  // even though it is nested inside the 50% tag: it adds to the base, not to the enclosing 30,
  // which would give 40.
  EXPECT_FLOAT_EQ(CharAt(items, 'a').style.size.Resolve(60), 30);
  EXPECT_FLOAT_EQ(CharAt(items, 'b').style.size.Resolve(60), 30);
  EXPECT_FLOAT_EQ(CharAt(items, 'c').style.size.Resolve(60), 70);
  EXPECT_NEAR(CharAt(items, 'd').style.alpha, 128 / 255.0f, 1e-6f);
  // The eight-digit colour carries its own alpha in the last pair, 44, which replaces the 80 set
  // by the alpha tag until the colour is closed.
  EXPECT_NEAR(CharAt(items, 'e').style.alpha, 0x44 / 255.0f, 1e-6f);
  EXPECT_NEAR(CharAt(items, 'e').style.color.g, 0x22 / 255.0f, 1e-6f);
  EXPECT_NEAR(CharAt(items, 'h').style.alpha, 128 / 255.0f, 1e-6f);  // </color> restores the alpha before it
  EXPECT_FLOAT_EQ(CharAt(items, 'f').style.cspace, -5);
  // Absolute and em spacing live in separate fields. The inner em tag has to zero the absolute
  // value, or g would get both; closing it brings -5 back for h.
  EXPECT_FLOAT_EQ(CharAt(items, 'g').style.cspaceEm, 0.1f);
  EXPECT_FLOAT_EQ(CharAt(items, 'g').style.cspace, 0);
  EXPECT_FLOAT_EQ(CharAt(items, 'h').style.cspace, -5);
  // The three-digit form doubles each digit, so c becomes cc. The value is in quotes here, which
  // must not stop it from being read.
  EXPECT_NEAR(CharAt(items, 'i').style.color.b, 0xcc / 255.0f, 1e-6f);
}

TEST(UiRichText, UnknownOrBrokenTagsStayAsText) {
  // In each pair the second string is what must remain visible. The case "1 <2 <b>3</b>" checks
  // that a stray '<' stays as text without swallowing the valid tag after it: only the bold tags
  // vanish.
  struct Case {
    const char* in;
    const char* shown;
  } cases[] = {
      {"<u>x</u>", "<u>x</u>"},
      {"<size=big>x", "<size=big>x"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"<color=notacolour>x", "<color=notacolour>x"},
      {"a < b > c", "a < b > c"},
      {"1 <2 <b>3</b>", "1 <2 3"},
      {"<sprite=x>", "<sprite=x>"},
      {"<alpha=#zz>k", "<alpha=#zz>k"},
      {"open <b", "open <b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Chars(RichText::Parse(c.in)), c.shown) << c.in;
  // With false as the second argument even valid tags come through as characters.
  EXPECT_EQ(Chars(RichText::Parse("<b>x</b>", false)), "<b>x</b>");
}

TEST(UiRichText, SpriteTagsAndLineBreaks) {
  auto items = RichText::Parse("<sprite=3 tint> + <sprite=10><br><sprite index=2 tint=0>\n<sprite=\"Food\" index=4>");
  std::vector<const RichText::Item*> sprites;
  int breaks = 0;
  for (auto& it : items) {
    // These pointers refer into `items`, so the vector must not change while they are in use.
    if (it.kind == Kind::Sprite) sprites.push_back(&it);
    if (it.kind == Kind::LineBreak) ++breaks;
  }
  ASSERT_EQ(sprites.size(), 4u);
  // One break comes from the br tag and one from the newline character; both give the same kind of
  // item.
  EXPECT_EQ(breaks, 2);
  EXPECT_EQ(sprites[0]->spriteIndex, 3);
  EXPECT_TRUE(sprites[0]->tint);
  EXPECT_EQ(sprites[1]->spriteIndex, 10);
  EXPECT_FALSE(sprites[1]->tint);
  EXPECT_EQ(sprites[2]->spriteIndex, 2);
  EXPECT_FALSE(sprites[2]->tint);
  EXPECT_EQ(sprites[3]->sheet, "Food");
  EXPECT_EQ(sprites[3]->spriteIndex, 4);
}

TEST(UiTextLayout, SizeAndCharacterSpacingChangeTheGlyphs) {
  auto small = TextLayout::Build(RichText::Parse("H<size=80>H</size>"), {1000, 200}, Plain(40));
  auto hs = GlyphsOf(small, 'H');
  ASSERT_EQ(hs.size(), 2u);
  float h0 = hs[0].max.y - hs[0].min.y, h1 = hs[1].max.y - hs[1].min.y;
  // Sizes 80 and 40 should give a ratio of 2. The tolerance leaves room for glyph boxes that do
  // not scale exactly.
  EXPECT_NEAR(h1 / h0, 2.0f, 0.1f);
  EXPECT_NEAR(hs[0].min.y - hs[1].min.y, 0.0f, 1.5f);  // one shared baseline

  auto plain = TextLayout::Build(RichText::Parse("HH"), {1000, 200}, Plain(40));
  auto spaced = TextLayout::Build(RichText::Parse("<cspace=12>HH</cspace>"), {1000, 200}, Plain(40));
  float gapPlain = GlyphsOf(plain, 'H')[1].min.x - GlyphsOf(plain, 'H')[0].min.x;
  float gapSpaced = GlyphsOf(spaced, 'H')[1].min.x - GlyphsOf(spaced, 'H')[0].min.x;
  EXPECT_NEAR(gapSpaced - gapPlain, 12.0f, 1e-3f);
  // Two letters have one gap between them, so the width grows by 12 and not by 24.
  EXPECT_NEAR(spaced.contentSize.x - plain.contentSize.x, 12.0f, 1e-3f);  // nothing after the last

  // The tag is never closed here, so it has to hold to the end of the text.
  auto negative = TextLayout::Build(RichText::Parse("<cspace=-5>HH"), {1000, 200}, Plain(40));
  EXPECT_NEAR(GlyphsOf(negative, 'H')[1].min.x - GlyphsOf(negative, 'H')[0].min.x, gapPlain - 5, 1e-3f);
}

TEST(UiTextLayout, MonoSpacedFiguresLineUpInColumns) {
  // Narrow and wide figures take the same cell, centred in it, so "11.11" and "44.44" are
  // as wide as each other and their points sit one above the other.
  auto narrow = TextLayout::Build(RichText::Parse("<mspace=0.6em>11.11</mspace>"), {1000, 200}, Plain(40));
  auto wide = TextLayout::Build(RichText::Parse("<mspace=24>44.44</mspace>"), {1000, 200}, Plain(40));
  // At size 40, 0.6em is 24 units, the same cell as the absolute 24 in the other string. Five
  // characters, the point included, make 120 units.
  EXPECT_NEAR(narrow.contentSize.x, 5 * 24.0f, 1e-3f);
  EXPECT_NEAR(wide.contentSize.x, narrow.contentSize.x, 1e-3f);
  auto centre = [](const TextGlyph& g) { return (g.min.x + g.max.x) * 0.5f; };
  EXPECT_NEAR(centre(GlyphsOf(narrow, '.')[0]), centre(GlyphsOf(wide, '.')[0]), 1.0f);
  // The third '1' is the fourth character of "11.11", so its cell runs from 72 to 96 and its
  // centre lies at 3.5 * 24 = 84.
  EXPECT_NEAR(centre(GlyphsOf(narrow, '1')[2]), 3.5f * 24.0f, 2.0f);
  EXPECT_NEAR(centre(GlyphsOf(wide, '4')[2]), 3.5f * 24.0f, 2.0f);
  // Outside the tag the face's own widths come back.
  auto after = TextLayout::Build(RichText::Parse("<mspace=24>1</mspace>11"), {1000, 200}, Plain(40));
  auto ones = GlyphsOf(after, '1');
  ASSERT_EQ(ones.size(), 3u);
  // Both of these figures follow the closing tag. A step below 20 shows that the 24-unit cell no
  // longer applies.
  EXPECT_LT(ones[2].min.x - ones[1].min.x, 20.0f);
}

TEST(UiTextLayout, SpriteTagMakesAnInlineQuadOfTheSheetSprite) {
  auto sheet = SpriteSheet::Default();
  ASSERT_GE(sheet->sprites.size(), 2u);
  auto layout = TextLayout::Build(RichText::Parse("A<sprite=1 tint>B"), {1000, 200}, Plain(50));
  const TextGlyph* sprite = nullptr;
  for (auto& g : layout.glyphs)
    if (g.isSprite) sprite = &g;
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture, sheet->sprites[1]->texture);
  glm::vec4 uv = sheet->sprites[1]->uvRect();
  EXPECT_FLOAT_EQ(sprite->uv.x, uv.x);
  // The sprite's rect holds an origin and a size, while the glyph holds two corners, so the right
  // edge is the sum of x and z.
  EXPECT_FLOAT_EQ(sprite->uv.z, uv.x + uv.z);
  EXPECT_TRUE(sprite->tint);
  // The sprite's height follows the font size, here 50 units times the sheet's own scale.
  EXPECT_NEAR(sprite->max.y - sprite->min.y, 50.0f * sheet->scale, 1e-3f);
  // It sits between the letters.
  EXPECT_GT(sprite->min.x, GlyphsOf(layout, 'A')[0].max.x - 1.0f);
  EXPECT_LT(sprite->max.x, GlyphsOf(layout, 'B')[0].min.x + 1.0f);
  // A sprite index the sheet lacks draws nothing and does not break the rest.
  auto missing = TextLayout::Build(RichText::Parse("A<sprite=99>B"), {1000, 200}, Plain(50));
  EXPECT_EQ(GlyphsOf(missing, 'B').size(), 1u);
}

TEST(UiTextLayout, WrapsAlignsAndAutoSizes) {
  TextSettings s = Plain(40);
  s.wrap = true;
  s.alignment = TextAlignment::Top;
  auto items = RichText::Parse("one two three four five six seven eight nine ten");
  auto layout = TextLayout::Build(items, {300, 1000}, s);
  EXPECT_GT(layout.lineCount, 2);
  for (auto& g : layout.glyphs) {
    // The two units of slack on either side allow for glyph boxes that reach slightly past the
    // line's measured width.
    EXPECT_GE(g.min.x, -2.0f);
    EXPECT_LE(g.max.x, 302.0f);
  }
  // Centred lines are balanced about the middle of the box.
  float lo = 1e9f, hi = -1e9f;
  for (auto& g : layout.glyphs)
    if (g.line == 0) lo = std::min(lo, g.min.x), hi = std::max(hi, g.max.x);
  // The midpoint of the first line's outermost edges should be half the box width, 300 / 2 = 150.
  EXPECT_NEAR((lo + hi) * 0.5f, 150.0f, 4.0f);

  TextSettings a = s;
  a.autoSize = true;
  a.fontSizeMin = 10;
  a.fontSizeMax = 80;
  auto fitted = TextLayout::Build(items, {300, 120}, a);
  // This text took more than two lines at size 40 in the same width, so it cannot stay at the
  // maximum of 80 within a height of 120. The fitter has to settle between the two limits.
  EXPECT_LT(fitted.fontSize, 80.0f);
  EXPECT_GE(fitted.fontSize, 10.0f);
  EXPECT_TRUE(fitted.fits);
  EXPECT_LE(fitted.contentSize.y, 120.5f);
  auto roomy = TextLayout::Build(RichText::Parse("Hi"), {300, 120}, a);
  // A short text grows to fontSizeMax, so automatic sizing ignores the fontSize of 40 that the
  // settings also carry.
  EXPECT_FLOAT_EQ(roomy.fontSize, 80.0f);

  TextSettings t = s;
  t.overflow = TextOverflow::Ellipsis;
  // A height of 60 has room for one line at size 40, so the rest of the text must be cut.
  auto cut = TextLayout::Build(items, {300, 60}, t);
  EXPECT_EQ(cut.lineCount, 1);
  EXPECT_TRUE(cut.truncated);
  ASSERT_FALSE(cut.glyphs.empty());
  // The last glyph is a full stop, so the ellipsis is drawn with ordinary points and not with the
  // single ellipsis character.
  EXPECT_EQ(cut.glyphs.back().codepoint, static_cast<uint32_t>('.'));
}

TEST(UiTextLayout, RasterisesAtTheDrawnDensity) {
  // The same text is laid out the same in canvas units, with glyph bitmaps twice as dense
  // at 1080x1920 as at 540x960.
  TextSettings lo = Plain(40), hi = Plain(40);
  lo.pixelsPerUnit = 0.5f;
  hi.pixelsPerUnit = 1.0f;
  auto a = TextLayout::Build(RichText::Parse("H"), {500, 100}, lo);
  auto b = TextLayout::Build(RichText::Parse("H"), {500, 100}, hi);
  ASSERT_EQ(a.glyphs.size(), 1u);
  ASSERT_EQ(b.glyphs.size(), 1u);
  // The glyph's share of the texture height times that height in texels gives the height of its
  // bitmap. Dividing the two results compares raster density apart from the size on the canvas.
  float texelsA = (a.glyphs[0].uv.w - a.glyphs[0].uv.y) * a.glyphs[0].texture->height();
  float texelsB = (b.glyphs[0].uv.w - b.glyphs[0].uv.y) * b.glyphs[0].texture->height();
  EXPECT_NEAR(texelsB / texelsA, 2.0f, 0.25f);
  EXPECT_NEAR(a.glyphs[0].max.y - a.glyphs[0].min.y, b.glyphs[0].max.y - b.glyphs[0].min.y, 2.0f);

  // Line breaks and measures do not depend on the density (hinting must not move a word).
  TextSettings wrapLo = lo, wrapHi = hi;
  wrapLo.wrap = wrapHi.wrap = true;
  // Bold text and sprites are mixed in because their widths count towards line breaks too.
  auto items = RichText::Parse("Deliver 3 pizzas <sprite=1> for <b>120</b> <sprite=0> before they cool down");
  for (float width : {180.0f, 260.0f, 333.0f}) {
    auto x = TextLayout::Build(items, {width, 1000}, wrapLo);
    auto y = TextLayout::Build(items, {width, 1000}, wrapHi);
    EXPECT_EQ(x.lineCount, y.lineCount) << width;
    EXPECT_FLOAT_EQ(x.contentSize.x, y.contentSize.x) << width;
  }
}

TEST(UiText, MeshAppliesMarkupColourAlphaAndTint) {
  // The driver resets the engine and loads an empty scene before the label exists, and resets the
  // engine again when it goes out of scope, so it has to be declared before any object is created.
  testing_support::FrameDriver driver;
  auto* go = GameObject::Create("Label");
  auto* text = go->AddComponent<Text>();
  GetRectTransform(go)->SetSizeDelta({800, 200});
  text->color = {0.1f, 0.2f, 0.3f, 0.8f};
  text->wrap = false;
  text->text = "<color=#ff0000>A</color>B<alpha=#00>C</alpha><sprite=0><sprite=2 tint>";
  UiMesh mesh;
  text->PopulateMesh(mesh, UiBuildContext{1.0f});
  std::vector<glm::vec4> colours;  // one per quad
  for (auto& part : mesh.parts)
    for (size_t i = 0; i < part.vertices.size(); i += 4) colours.push_back(part.vertices[i].color);
  // Three letters and two sprites make five. C is counted although its alpha is zero, because
  // hidden text still produces a quad.
  ASSERT_EQ(colours.size(), 5u);
  EXPECT_EQ(colours[0], glm::vec4(1, 0, 0, 0.8f));           // colour replaced, text alpha kept
  EXPECT_EQ(colours[1], glm::vec4(0.1f, 0.2f, 0.3f, 0.8f));
  EXPECT_FLOAT_EQ(colours[2].a, 0.0f);                       // hidden but laid out
  EXPECT_EQ(colours[3], glm::vec4(1, 1, 1, 0.8f));           // untinted sprite keeps its colours
  EXPECT_EQ(colours[4], glm::vec4(0.1f, 0.2f, 0.3f, 0.8f));  // tinted by the current colour
  // Two parts: glyph atlas, then the sprite sheet.
  EXPECT_EQ(mesh.parts.size(), 2u);
  // Both sprites come from the default sheet and share this part, so its texture is that of the
  // sheet's first sprite.
  EXPECT_EQ(mesh.parts[1].texture, SpriteSheet::Default()->sprites[0]->texture);
}

TEST(UiText, PreferredSizeGrowsWithTheText) {
  testing_support::FrameDriver driver;
  auto* text = GameObject::Create("Label")->AddComponent<Text>();
  text->fontSize = 40;
  text->text = "Pizza";
  glm::vec2 a = text->GetPreferredSize();
  text->text = "Pizza pizza";
  glm::vec2 b = text->GetPreferredSize();
  EXPECT_GT(a.x, 40.0f);
  EXPECT_GT(b.x, a.x * 1.8f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  // This width holds "Pizza" with 10 units to spare but not both words, so the preferred height
  // has to take in a second line.
  EXPECT_GT(text->GetPreferredSize(a.x + 10).y, a.y * 1.5f);  // wraps into two lines
}
