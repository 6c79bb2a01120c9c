// Everything Bruno says is drawn by the game's font, the typographic apostrophe included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/bruno.h"
#include "game/story/tutorial.h"
#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"

using platform::Font;

// Bruno and Tutorial are built directly, without a scene, so the texts are the ones their
// constructors and defaults give.
TEST(StoryText, TheLinesUseTheTypographicApostropheAndTheFontDrawsEveryCharacter) {
  ASSERT_TRUE(Font::Available()) << "no font face could be opened";
  std::vector<std::string> texts{game::Tutorial::kOpeningText, game::Bruno::kPriceMessage};
  for (const auto& d : game::Bruno().dialogues) texts.push_back(d.text);
  for (const auto& t : game::Tutorial().instructionTexts) texts.push_back(t.text);
  int apostrophes = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find('\''), std::string::npos) << "a straight apostrophe";
    // The check goes by code point, not by byte: U+2019 is the three bytes E2 80 99 in UTF-8,
    // which a loop over chars would never match.
    for (uint32_t c : platform::RichText::DecodeUtf8(text)) {
      if (c == ' ') continue;
      apostrophes += c == 0x2019;
      const Font::Glyph& g = Font::GetGlyph(Font::Weight::Bold, 48, c);
      EXPECT_TRUE(g.visible) << "U+" << std::hex << c << " draws nothing";
      EXPECT_GT(g.advance, 0.0f);
    }
  }
  // Without this floor the test would also pass if the lines had lost their apostrophes
  // altogether.
  EXPECT_GT(apostrophes, 10);
  // The curly one is its own shape, not the straight one.
  const Font::Glyph& curly = Font::GetGlyph(Font::Weight::Bold, 48, 0x2019);
  // Two glyphs differ when they lie on another atlas page or at other uv.
  const Font::Glyph& straight = Font::GetGlyph(Font::Weight::Bold, 48, '\'');
  EXPECT_TRUE(curly.uv != straight.uv || curly.page != straight.page);
}
