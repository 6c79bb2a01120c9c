/*
 * Turns seconds into clock text and amounts into money text. Both clock functions share one
 * conversion to whole milliseconds, then split the total with division and remainder. Money takes
 * its format from a fixed table, chosen by the pinned locale name or else the environment, and is
 * built from an integer count of the smallest unit shown. That pinned name is the only state that
 * changes between calls.
 */
#include "zenn/extension_methods_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/debug.h"

namespace Zenn::ExtensionMethods {
namespace {

// |value| in whole milliseconds; false when it is not a number we can show.
bool Milliseconds(float value, const char* op, int64_t& ms) {
  double v = std::fabs(static_cast<double>(value));
  // The limit keeps the multiplication below in range: 9.0e15 seconds is 9.0e18 milliseconds, just
  // under the int64_t maximum of about 9.22e18.
  if (!std::isfinite(v) || v > 9.0e15) {
    platform::Debug::LogError(std::string("Error - ") + op + " - cannot show " + std::to_string(value) +
                              " seconds as a time");
    return false;
  }
  ms = static_cast<int64_t>(std::llround(v * 1000.0));
  return true;
}

// A small table is enough: the game shows money in a handful of markets, and anything
// else falls back to US English.
const std::vector<CurrencyFormat>& Table() {
  // Row order matters: the first row is the fallback for unknown locales, and a language's first
  // row serves its unlisted territories, so en_NZ gets en_US.
  static const std::vector<CurrencyFormat> table = {
      {"en_US", "$", "", ",", ".", 2},
      {"en_GB", "\u00A3", "", ",", ".", 2},
      {"en_CA", "$", "", ",", ".", 2},
      {"en_AU", "$", "", ",", ".", 2},
      {"de_DE", "", "\u00A0\u20AC", ".", ",", 2},
      {"fr_FR", "", "\u00A0\u20AC", "\u202F", ",", 2},
      {"es_ES", "", "\u00A0\u20AC", ".", ",", 2},
      {"it_IT", "", "\u00A0\u20AC", ".", ",", 2},
      {"nl_NL", "\u20AC\u00A0", "", ".", ",", 2},
      {"pt_BR", "R$\u00A0", "", ".", ",", 2},
      {"ja_JP", "\u00A5", "", ",", ".", 0},
  };
  return table;
}

std::string& Override() {
  static std::string name;
  return name;
}

std::string EnvironmentLocale() {
  // A variable that is set but empty is passed over like an unset one.
  for (const char* var : {"LC_ALL", "LC_MONETARY", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "";
}

std::string Grouped(uint64_t whole, const std::string& group) {
  std::string digits = std::to_string(whole);
  std::string out;
  // The length of the short first group, or 0 when the digits divide evenly. For 1234567 it is 1,
  // so separators go in before indexes 1 and 4, giving 1,234,567.
  int lead = static_cast<int>(digits.size() % 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0) out += group;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string ToTimeStringMinutesSeconds(float value) {
  int64_t ms = 0;
  if (!Milliseconds(value, "ToTimeStringMinutesSeconds", ms)) return "0:00";
  // Whole seconds are cut, not rounded: 59.9 prints as 0:59, while 59.9996 has already become
  // 60000 ms and prints as 1:00.
  int64_t totalSeconds = ms / 1000;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", static_cast<int>(totalSeconds / 60 % 60),
                static_cast<int>(totalSeconds % 60));
  return buf;
}

std::string ToTimeStringHoursMinutesSeconds(float value) {
  int64_t ms = 0;
  if (!Milliseconds(value, "ToTimeStringHoursMinutesSeconds", ms)) return "0:00:00";
  int64_t totalSeconds = ms / 1000;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", static_cast<int>(totalSeconds / 3600 % 24),
                static_cast<int>(totalSeconds / 60 % 60), static_cast<int>(totalSeconds % 60));
  return buf;
}

std::string FormatCurrency(double value, const CurrencyFormat& f, bool wholeUnits) {
  if (!std::isfinite(value)) {
    platform::Debug::LogError("Error - ToLocalCurrencyString - not an amount: " + std::to_string(value));
    value = 0.0;
  }
  int decimals = wholeUnits ? 0 : f.decimals;
  double scale = std::pow(10.0, decimals);
  // Halves away from zero, as money is usually shown.
  double units = std::round(std::fabs(value) * scale);
  // Converting a double beyond the uint64_t range is undefined, so huge amounts are capped first.
  if (units > 1.8e19) units = 1.8e19;
  auto scaled = static_cast<uint64_t>(units);
  auto whole = scaled / static_cast<uint64_t>(scale);
  auto fraction = scaled % static_cast<uint64_t>(scale);
  std::string number = Grouped(whole, f.group);
  if (decimals > 0) {
    // The remainder has lost its leading zeros, so they are put back: 5.07 gives scaled 507,
    // fraction 7, then "07".
    std::string frac = std::to_string(fraction);
    number += f.decimal + std::string(static_cast<size_t>(decimals) - frac.size(), '0') + frac;
  }
  // Testing the rounded count keeps -0.001 at two decimals from printing a minus before zero.
  std::string sign = value < 0 && scaled != 0 ? "-" : "";
  return sign + f.prefix + number + f.suffix;
}

std::string ToLocalCurrencyString(float value) { return FormatCurrency(value, DeviceCurrencyFormat(), false); }
std::string ToLocalCurrencyString(int value) { return FormatCurrency(value, DeviceCurrencyFormat(), true); }

const CurrencyFormat& CurrencyFormatFor(std::string_view name) {
  // "de_DE.UTF-8@euro" -> "de_DE"; "de-DE" is accepted too.
  std::string key(name.substr(0, name.find_first_of(".@")));
  for (char& ch : key)
    if (ch == '-') ch = '_';
  const auto& table = Table();
  for (const auto& f : table)
    if (f.locale == key) return f;
  std::string language = key.substr(0, key.find('_'));
  if (!language.empty())
    for (const auto& f : table)
      if (f.locale.compare(0, f.locale.find('_'), language) == 0) return f;
  return table.front();
}

const CurrencyFormat& DeviceCurrencyFormat() {
  // The name may be a temporary, but the returned reference points into the static table and so
  // outlives it.
  return CurrencyFormatFor(Override().empty() ? EnvironmentLocale() : Override());
}

void SetCurrencyLocale(std::string localeName) { Override() = std::move(localeName); }

}  // namespace Zenn::ExtensionMethods
