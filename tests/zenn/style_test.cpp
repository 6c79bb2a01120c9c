/*
 * Checks the exact markup Style puts around text: the named colours give fixed lowercase hex tags,
 * and nested calls keep the inner tag innermost.
 */
#include <gtest/gtest.h>

#include "zenn/style.h"

using Zenn::Style;

TEST(Style, WrapsTextInRichTextTags) {
  EXPECT_EQ(Style::Colour("hot", "ff0000"), "<color=#ff0000>hot</color>");
  EXPECT_EQ(Style::Yellow("step failed"), "<color=#ffff55>step failed</color>");
  EXPECT_EQ(Style::Green("ok"), "<color=#00ff66>ok</color>");
  EXPECT_EQ(Style::Red("no"), "<color=#ff6655>no</color>");
  EXPECT_EQ(Style::White("w"), "<color=#ffffff>w</color>");
  EXPECT_EQ(Style::Bold(Style::Italic("x")), "<b><i>x</i></b>");
}
