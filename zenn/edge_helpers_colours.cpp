/*
 * Converts colours between float, 8-bit, hex text and HSV forms, and gives them rough names. Hex
 * output goes through Hex, hex input through ParseHtmlColor, and the HSV queries through ToHsv.
 * ToColor12 chains both directions: it shortens the hex text to one digit per channel and parses
 * that back.
 */
#include "zenn/edge_helpers_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/debug.h"

namespace Zenn::EdgeHelpers {
namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::string Hex(const Color32& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

struct Hsv {
  float h, s, v;
};

// Red is tested first on a tie, and reds leaning to blue come out negative and are wrapped:
// magenta (1, 0, 1) gives -1 / 6 + 1 = 0.833. Pure green gives 2 / 6 = 0.333.
Hsv ToHsv(const glm::vec4& c) {
  float mx = std::max({c.r, c.g, c.b});
  float mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  Hsv out{0.0f, 0.0f, mx};
  if (mx <= 0.0f || d <= 0.0f) return out;  // black or grey: no hue, no saturation
  out.s = d / mx;
  float h;
  if (c.r == mx) h = (c.g - c.b) / d;
  else if (c.g == mx) h = 2.0f + (c.b - c.r) / d;
  else h = 4.0f + (c.r - c.g) / d;
  h /= 6.0f;
  if (h < 0.0f) h += 1.0f;
  out.h = h;
  return out;
}

}  // namespace

glm::vec4 WithAlpha(const glm::vec4& c, float a) { return {c.r, c.g, c.b, a}; }
glm::vec4 ToOpaque(const glm::vec4& c) { return {c.r, c.g, c.b, 1.0f}; }

float Hue(const glm::vec4& c) { return ToHsv(c).h; }
float Saturation(const glm::vec4& c) { return ToHsv(c).s; }
float Value(const glm::vec4& c) { return ToHsv(c).v; }

std::string ColorToHex(const glm::vec4& c) { return Hex(Color32::FromColor(c)); }
std::string ColorToHex(const Color32& c) { return Hex(c); }

bool IsEqualTo(const Color32& me, const Color32& other) {
  return me.r == other.r && me.g == other.g && me.b == other.b;
}

std::string ToString(const glm::vec4& c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
  return buf;
}
std::string ToString(const Color32& c) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "RGBA(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
  return buf;
}

void Log(const glm::vec4& c) { platform::Debug::Log("<color=#" + ColorToHex(c) + ">" + ToString(c) + "</color>"); }
void Log(const Color32& c) { platform::Debug::Log("<color=#" + ColorToHex(c) + ">" + ToString(c) + "</color>"); }

std::string ToPrettyString(const glm::vec4& c) {
  static const char* const kHues[] = {"red",  "orange", "lime", "green",  "cyan",
                                      "sky",  "blue",   "navy", "purple", "magenta"};
  Hsv hsv = ToHsv(c);
  if (hsv.v < 0.1f) return "black";
  if (hsv.s < 0.2f) {
    if (hsv.v < 0.25f) return "black";
    if (hsv.v < 0.75f) return "grey";
    return "white";
  }
  // Ten equal hue bands: green at 0.333 gives index 3. The clamp is needed because a tiny negative
  // hue plus 1 can round to exactly 1, which would give index 10.
  int index = std::clamp(static_cast<int>(std::floor(hsv.h * 10.0f)), 0, 9);
  std::string name = kHues[index];
  // For example (0.6, 0.55, 0.35) has hue 0.133 and saturation 0.417, so it becomes brown.
  if (name == "orange" && hsv.s < 0.5f) name = "brown";
  return name;
}

std::optional<glm::vec4> ParseHtmlColor(std::string_view html) {
  if (html.empty() || html[0] != '#') return std::nullopt;
  std::string_view digits = html.substr(1);
  size_t n = digits.size();
  // Also keeps the writes below inside v, which holds eight digits.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int v[8];
  for (size_t i = 0; i < n; ++i)
    if ((v[i] = HexDigit(digits[i])) < 0) return std::nullopt;
  float ch[4] = {1, 1, 1, 1};
  bool shortForm = n <= 4;
  size_t channels = shortForm ? n : n / 2;
  for (size_t i = 0; i < channels; ++i) {
    // Times 17 repeats the digit: 8 * 17 = 136 = 0x88.
    int byte = shortForm ? v[i] * 17 : v[2 * i] * 16 + v[2 * i + 1];  // "F" means "FF"
    ch[i] = byte / 255.0f;
  }
  return glm::vec4(ch[0], ch[1], ch[2], ch[3]);
}

glm::vec4 HexToColor(const glm::vec4&, std::string_view hex) {
  std::string_view digits = !hex.empty() && hex[0] == '#' ? hex.substr(1) : hex;
  // The parser also takes 3, 4 and 8 digits; this check turns those away, so a parsed result has
  // alpha 1.
  if (digits.size() == 6)
    if (auto c = ParseHtmlColor("#" + std::string(digits))) return *c;
  platform::Debug::LogError("Error - HexToColor - could not parse hex: " + std::string(hex));
  return glm::vec4(1.0f);
}

std::string GetHex24(const glm::vec4& color) { return ColorToHex(color); }

// Takes the high digit of each channel, which cuts rather than rounds: FF8F00 gives F80, and
// ToColor12 turns that into FF8800.
std::string GetHex12(const glm::vec4& color) {
  std::string h = GetHex24(color);
  return {h[0], h[2], h[4]};
}

glm::vec4 ToColor12(const glm::vec4& color) {
  std::string text = "#" + GetHex12(color);
  if (auto c = ParseHtmlColor(text)) return *c;
  platform::Debug::LogError("ToColor12 - could not parse hex: " + text);
  return color;
}

}  // namespace Zenn::EdgeHelpers
