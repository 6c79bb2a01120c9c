/*
 * Checks text formatting and parsing: clock times, currency, camel case, cutting, placeholders,
 * numbers read from text and log output. Currency depends on state outside the call, namely a
 * pinned locale or the environment, so those tests share a fixture and put back what they change.
 * Log captures verify messages as well as results, since several helpers report bad input by
 * logging. The two number parsers fail differently: ToInt throws, ToFloat returns 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/debug.h"
#include "zenn/edge_helpers_text.h"
#include "zenn/extension_methods_text.h"

using namespace Zenn;

TEST(EdgeHelpersText, MinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {75.4f, "1:15"}, {3725, "2:05"},  {0, "0:00"},     {59.9996f, "1:00"},  // rounded to the millisecond first
      {59.4f, "0:59"}, {-75.4f, "1:15"}, {3600, "0:00"}, {9.99f, "0:09"},
  };
  // Whole hours are dropped, not carried into the minutes: 3725 s is 1 h 2 min 5 s and shows 2:05.
  // The sign is dropped too, and after the rounding to milliseconds the seconds are cut, so 9.99
  // shows 0:09.
  for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::ToTimeStringMinutesSeconds(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(ExtensionMethods::ToTimeStringHoursMinutesSeconds(3725), "1:02:05");
  EXPECT_EQ(ExtensionMethods::ToTimeStringHoursMinutesSeconds(59), "0:00:59");

  platform::LogCapture log;
  EXPECT_EQ(ExtensionMethods::ToTimeStringMinutesSeconds(NAN), "0:00");
  EXPECT_EQ(log.lines().size(), 1u);
}

class Currency : public ::testing::Test {
 protected:
  // The chosen locale outlives a test. Teardown runs after a failed test as well, so the next one
  // does not inherit it.
  void TearDown() override { ExtensionMethods::SetCurrencyLocale(""); }
};

TEST_F(Currency, UsEnglishWholeUnitsAndCents) {
  ExtensionMethods::SetCurrencyLocale("en_US.UTF-8");
  struct Case {
    int amount;
    const char* text;
  } whole[] = {{1234, "$1,234"}, {0, "$0"}, {999, "$999"}, {1234567, "$1,234,567"}, {-5, "-$5"}};
  // The int overload prints no decimals, while the float overload below prints two for this
  // locale. The minus sign goes before the symbol in both.
  for (const auto& c : whole) EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(c.amount), c.text);
  struct FCase {
    float amount;
    const char* text;
  } cents[] = {{12.5f, "$12.50"}, {0, "$0.00"}, {1234.567f, "$1,234.57"}, {0.004f, "$0.00"}, {-2.25f, "-$2.25"}};
  for (const auto& c : cents) EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(c.amount), c.text) << c.amount;
}

TEST_F(Currency, OtherLocalesPutTheSymbolWhereTheyWriteIt) {
  ExtensionMethods::SetCurrencyLocale("de_DE.UTF-8");
  // German groups with dots, uses a decimal comma and puts the euro sign last, after a no-break
  // space, which an ordinary space would not match.
  EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(1234.5f), "1.234,50\u00A0\u20AC");
  EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(1234), "1.234\u00A0\u20AC");
  ExtensionMethods::SetCurrencyLocale("ja_JP");
  // Yen has no smaller unit, so even the float overload prints whole numbers.
  EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(1234.4f), "\u00A51,234");
  EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(1234), "\u00A51,234");
  // Unknown and plain POSIX locales fall back to US English; a known language with an
  // unknown territory uses the language.
  EXPECT_EQ(ExtensionMethods::CurrencyFormatFor("xx_YY").locale, "en_US");
  EXPECT_EQ(ExtensionMethods::CurrencyFormatFor("C").locale, "en_US");
  EXPECT_EQ(ExtensionMethods::CurrencyFormatFor("de_AT.UTF-8").locale, "de_DE");
  // A hyphen is accepted in place of the underscore.
  EXPECT_EQ(ExtensionMethods::CurrencyFormatFor("en-GB").locale, "en_GB");
}

TEST_F(Currency, TheEnvironmentChoosesWhenNothingIsPinned) {
  const char* saved = std::getenv("LC_ALL");
  // Copied before setenv runs, because the pointer from getenv may stop being valid once the
  // environment changes.
  std::string keep = saved ? saved : "";
  setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(3), "\u00A33");
  // The pinned locale wins although LC_ALL still says en_GB.
  ExtensionMethods::SetCurrencyLocale("en_US");
  EXPECT_EQ(ExtensionMethods::ToLocalCurrencyString(3), "$3");
  // A variable that was unset has to be removed again, since set-but-empty is a different state.
  // The EXPECT checks above do not end the test, so this runs even if they fail.
  if (saved) setenv("LC_ALL", keep.c_str(), 1);
  else unsetenv("LC_ALL");
}

TEST(EdgeHelpersText, CamelCase) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"PIZZA box size", "pizzaBoxSize"}, {"pizza box", "pizzaBox"},       {"HTMLParser", "htmlParser"},
      {"order_id 2", "orderId2"},         {"Level 12 boss", "level12Boss"}, {"box2d", "box2D"},
      {"", ""},                           {"  ", ""},                      {"NEW pizzaOven", "newPizzaOven"},
      {"ABCd", "abCd"},                   {"the OVEN", "theOven"},
  };
  // In a run of capitals followed by a small letter, the last capital starts the next word:
  // HTMLParser splits into HTML and Parser, ABCd into AB and Cd. A letter after a digit also
  // starts a word, so box2d becomes box2D.
  for (const auto& c : cases) EXPECT_EQ(EdgeHelpers::ToCamelCase(c.in), c.out) << c.in;
}

TEST(EdgeHelpersText, CuttingCountsLettersNotBytes) {
  // The accented letter takes two bytes in UTF-8, so these four letters are five bytes; cutting at
  // four bytes would lose the m.
  EXPECT_EQ(EdgeHelpers::Truncate("Crème brûlée", 4), "Crèm");
  EXPECT_EQ(EdgeHelpers::Truncate("abc", 3), "abc");
  EXPECT_EQ(EdgeHelpers::Truncate("", 2), "");
  // The start is included and the end is not: letters 3 to 7 are m, e, space, b, r.
  EXPECT_EQ(EdgeHelpers::GetRange("Crème brûlée", 3, 8), "me br");
  // Unlike Truncate, which accepts text shorter than the limit, a range past the end throws.
  EXPECT_THROW(EdgeHelpers::GetRange("abc", 2, 4), std::out_of_range);
  EXPECT_EQ(EdgeHelpers::Capitalise("pIZZA"), "Pizza");
  EXPECT_EQ(EdgeHelpers::Place("{0} pizzas for {1}, {0}!", {"3", "Bruno"}), "3 pizzas for Bruno, 3!");
}

TEST(EdgeHelpersText, NumbersFromText) {
  EXPECT_EQ(EdgeHelpers::ToInt(" -42 "), -42);
  EXPECT_EQ(EdgeHelpers::ToInt("+7"), 7);
  for (const char* bad : {"4.5", "abc", "", "99999999999"}) {
    platform::LogCapture log;
    EXPECT_THROW(EdgeHelpers::ToInt(bad), std::invalid_argument) << bad;
    // Each failure logs two lines; only the first, which quotes the input, is pinned. The last
    // input is a valid number but too large for an int.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Error converting string to int. Input string: \"" + std::string(bad) + "\"");
  }
  EXPECT_FLOAT_EQ(EdgeHelpers::ToFloat("2.5"), 2.5f);
  platform::LogCapture log;
  // The whole text must parse: the leading 2 is not taken on its own.
  EXPECT_EQ(EdgeHelpers::ToFloat("2,5"), 0.0f);
  EXPECT_TRUE(log.Contains("\"2,5\""));
}

TEST(EdgeHelpersText, PrintAndLogJson) {
  platform::LogCapture log;
  EdgeHelpers::print(2.5f, "speed");
  EdgeHelpers::print(glm::vec2(1, -0.5f));
  EdgeHelpers::print(std::string("plain"));
  EdgeHelpers::LogJSON(R"({"id":3,"name":"Bruno"})");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0].text, "speed: 2.5");
  EXPECT_EQ(log.lines()[1].text, "(1, -0.5)");
  EXPECT_EQ(log.lines()[2].text, "plain");
  // Colour tags go inside the quotes of keys and string values, while the number 3 stays plain.
  EXPECT_EQ(log.lines()[3].text,
            "{\"<color=navy>id</color>\":3,\"<color=navy>name</color>\":\"<color=navy>Bruno</color>\"}");
}
