#pragma once
// Times and money as the player sees them.
#include <string>
#include <string_view>

namespace Zenn::ExtensionMethods {

// Seconds (rounded to the millisecond) as "m:ss", minutes within the hour: 75.4 -> "1:15",
// 3725 -> "2:05". A negative value prints without its sign; a value that is not a finite
// number is logged and prints as "0:00".
std::string ToTimeStringMinutesSeconds(float value);
// The same as "h:mm:ss", hours within the day.
std::string ToTimeStringHoursMinutesSeconds(float value);

// How a locale writes money.
struct CurrencyFormat {
  std::string locale;   // "en_US"
  std::string prefix;   // text before the number ("$", "-" goes in front of it)
  std::string suffix;   // text after the number (" €")
  std::string group;    // thousands separator
  std::string decimal;  // decimal separator
  int decimals = 2;
};

// The amount in the device locale's currency format: 12.5 -> "$12.50" in US English.
std::string ToLocalCurrencyString(float value);
// Whole units: 1234 -> "$1,234" in US English. (The decimals are left out rather than cut
// off the end of the text, so formats with the symbol after the number come out right.)
std::string ToLocalCurrencyString(int value);
// Either form in a given format.
std::string FormatCurrency(double value, const CurrencyFormat& format, bool wholeUnits);

// The format for a locale name such as "de_DE.UTF-8" (territory first, then language);
// US English when the locale is unknown.
const CurrencyFormat& CurrencyFormatFor(std::string_view localeName);
// The device's format: from LC_ALL, LC_MONETARY or LANG (the first one set), unless
// overridden.
const CurrencyFormat& DeviceCurrencyFormat();
// Pins the device locale (tests, a settings choice); an empty name goes back to the
// environment.
void SetCurrencyLocale(std::string localeName);

}  // namespace Zenn::ExtensionMethods
