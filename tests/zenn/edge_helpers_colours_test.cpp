/*
 * Checks the conversions between colours and hex text, the reading of hue, saturation and value,
 * colour names, and colour logging. Readable text must convert without a log line, and unreadable
 * text must give white and an error that quotes it. Log captures therefore surround the parsing
 * tests, with a new one for each bad input so that lines don't add up.
 */
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "zenn/edge_helpers_colours.h"
#include "zenn/extension_methods_colours.h"

using namespace Zenn;

namespace {
// The tolerance is below one 8-bit step, 1/255 or about 0.0039, so a channel that is off by one
// step fails.
void ExpectColour(const glm::vec4& a, const glm::vec4& b) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << "channel " << i;
}
}  // namespace

TEST(EdgeHelpersColours, ToColor12KeepsTheFirstDigitOfEachChannel) {
  // 0.53 * 255 is 135.15, which gives 87 in hex. The short form keeps the 8, and turning it back
  // into a colour doubles the digit to 88.
  glm::vec4 orange(1, 0.53f, 0, 1);
  EXPECT_EQ(EdgeHelpers::GetHex24(orange), "FF8700");
  EXPECT_EQ(EdgeHelpers::GetHex12(orange), "F80");
  ExpectColour(EdgeHelpers::ToColor12(orange), {1, 0x88 / 255.0f, 0, 1});
  // The alpha of the reduced colour is always 1.
  ExpectColour(EdgeHelpers::ToColor12({0.2f, 0.4f, 0.6f, 0.1f}), {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1});
}

TEST(EdgeHelpersColours, ColorToHexClampsAndRoundsHalvesToEven) {
  EXPECT_EQ(EdgeHelpers::ColorToHex(glm::vec4(2, -1, 0.5f, 1)), "FF0080");   // 127.5 -> 128 (even)
  EXPECT_EQ(EdgeHelpers::ColorToHex(glm::vec4(0.3f, 0, 0, 1)), "4C0000");  // 0.3f * 255 is 76.5 -> 76 (even)
  // A channel below 16 keeps its leading zero, and alpha is left out.
  EXPECT_EQ(EdgeHelpers::ColorToHex(Color32(1, 171, 255, 0)), "01ABFF");
}

TEST(EdgeHelpersColours, HtmlColoursInEveryLength) {
  struct Case {
    const char* text;
    glm::vec4 colour;
  } cases[] = {
      {"#F80", {1, 0x88 / 255.0f, 0, 1}},
      {"f80", {1, 0x88 / 255.0f, 0, 1}},  // a missing "#" is added
      {"#F808", {1, 0x88 / 255.0f, 0, 0x88 / 255.0f}},
      {"#00ff66", {0, 1, 0.4f, 1}},
      {"#FF000080", {1, 0, 0, 128 / 255.0f}},
  };
  platform::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectColour(ExtensionMethods::HexToColor(c.text), c.colour);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(EdgeHelpersColours, UnreadableHexIsLoggedAndGivesWhite) {
  // "red" has a valid length, but "r" is not a hex digit, so colour names are refused as well.
  for (const char* bad : {"", "#", "#12", "#12345", "#GG0000", "red", "#FF00001"}) {
    SCOPED_TRACE(bad);
    platform::LogCapture log;
    EXPECT_EQ(ExtensionMethods::HexToColor(bad), glm::vec4(1));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    // The message has to quote the text as it was passed in, without an added "#".
    EXPECT_NE(log.lines()[0].text.find("\"" + std::string(bad) + "\""), std::string::npos) << log.lines()[0].text;
  }
  // The six-digit form ignores its colour argument and accepts only RRGGBB.
  platform::LogCapture log;
  ExpectColour(EdgeHelpers::HexToColor(glm::vec4(0), "336699"), {0.2f, 0.4f, 0.6f, 1});
  EXPECT_TRUE(log.lines().empty());
  // The short form is readable for the other HexToColor but counts as an error here.
  EXPECT_EQ(EdgeHelpers::HexToColor(glm::vec4(0), "F80"), glm::vec4(1));
  EXPECT_TRUE(log.Contains("F80"));
}

TEST(EdgeHelpersColours, HsvAndPrettyNames) {
  glm::vec4 teal(0, 0.5f, 0.5f, 1);
  EXPECT_NEAR(EdgeHelpers::Hue(teal), 0.5f, 1e-5f);
  EXPECT_NEAR(EdgeHelpers::Saturation(teal), 1.0f, 1e-5f);
  EXPECT_NEAR(EdgeHelpers::Value(teal), 0.5f, 1e-5f);
  // Red is largest, so the hue is (0 - 0.5) / 6 = -1/12, and adding 1 gives 11/12.
  EXPECT_NEAR(EdgeHelpers::Hue({1, 0, 0.5f, 1}), 11.0f / 12.0f, 1e-5f);  // wraps, never negative

  // Darkness outranks saturation: the first colour is fully saturated, yet its value of 0.05 makes
  // it black. Close hues are told apart, such as purple at 300 degrees from magenta at 324, and
  // cyan at 168 from sky at 180.
  struct Case {
    glm::vec4 c;
    const char* name;
  } cases[] = {
      {{0.05f, 0.05f, 0.0f, 1}, "black"}, {{0.2f, 0.2f, 0.2f, 1}, "black"}, {{0.5f, 0.5f, 0.5f, 1}, "grey"},
      {{0.9f, 0.9f, 0.85f, 1}, "white"},  {{1, 0, 0, 1}, "red"},            {{1, 0.6f, 0, 1}, "orange"},
      {{0.6f, 0.54f, 0.36f, 1}, "brown"},  {{0, 1, 0, 1}, "green"},          {{0, 0, 1, 1}, "blue"},
      {{1, 0, 1, 1}, "purple"},           {{1, 0, 0.6f, 1}, "magenta"},     {{0, 1, 0.8f, 1}, "cyan"},
      {{0, 1, 1, 1}, "sky"},
  };
  for (const auto& c : cases) EXPECT_EQ(EdgeHelpers::ToPrettyString(c.c), c.name) << EdgeHelpers::ToString(c.c);
}

TEST(EdgeHelpersColours, LogShowsTheColourInItsOwnColour) {
  platform::LogCapture log;
  EdgeHelpers::Log(Color32(255, 136, 0, 255));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "<color=#FF8800>RGBA(255, 136, 0, 255)</color>");
  // Equality ignores alpha: 4 and 200 still match.
  EXPECT_TRUE(EdgeHelpers::IsEqualTo(Color32(1, 2, 3, 4), Color32(1, 2, 3, 200)));
  EXPECT_FALSE(EdgeHelpers::IsEqualTo(Color32(1, 2, 3, 4), Color32(1, 2, 4, 4)));
}
