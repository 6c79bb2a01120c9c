/*
 * Checks Base64 encoding and decoding against known pairs, by round trips and by malformed text
 * that must throw.
 */
#include <gtest/gtest.h>

#include "zenn/base64.h"

using Zenn::Base64;

TEST(Base64, KnownVectors) {
  struct Case {
    const char* plain;
    const char* coded;
  } cases[] = {{"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
  // The last pair reaches the two symbols that are not letters or digits: the bits of FB FF split
  // into 62, 63 and a padded 60, giving '+', '/' and '8'.
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::To(c.plain), c.coded);
    EXPECT_EQ(Base64::From(c.coded), c.plain);
  }
  EXPECT_EQ(Base64::From("Zm9v\r\nYmFy"), "foobar");  // line breaks are skipped
}

TEST(Base64, RoundTripsAnyText) {
  // Starts with a zero byte, so code that took the text as a C string would lose all of it.
  std::string everyByte;
  for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
  for (const std::string& s : {std::string("Pizza Margherita – 2 € 🍕"), std::string("Crème brûlée"),
                               std::string("ピザ"), everyByte, std::string(1, '\0')})
    EXPECT_EQ(Base64::From(Base64::To(s)), s);
}

TEST(Base64, InvalidTextIsAFormatError) {
  for (const char* bad : {"Zg=", "Zm9v!", "Z===", "Zg==Zg==", "=Zg=", "====", "Zm9", "Zm9vé==="}) {
    EXPECT_THROW(Base64::From(bad), std::invalid_argument) << bad;
  }
}
