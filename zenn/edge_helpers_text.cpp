#include "zenn/edge_helpers_text.h"

#include <cctype>
#include <regex>
#include <stdexcept>

#include "platform/core/debug.h"

namespace Zenn::EdgeHelpers {
namespace {

// Byte offset of code point `n` (or the text's size when it has fewer).
size_t Utf8Offset(std::string_view s, size_t n) {
  size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;  // continuation bytes
    --n;
  }
  return i;
}

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <typename T>
bool ParseNumber(std::string_view s, T& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string Shortest(auto v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

std::string Place(std::string_view s, const std::vector<std::string>& o) {
  std::string out(s);
  for (size_t i = 0; i < o.size(); ++i) {
    std::string key = "{" + std::to_string(i) + "}";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + o[i].size()))
      out.replace(at, key.size(), o[i]);
  }
  return out;
}

std::string Capitalise(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(out[i]);
    if (ch >= 0x80) continue;  // leave non-ASCII letters as they are
    out[i] = static_cast<char>(i == 0 ? std::toupper(ch) : std::tolower(ch));
  }
  return out;
}

std::string ToCamelCase(std::string_view str) {
  // Words: a capitals run before a capitalised word or a word end, a lower-case word with
  // an optional capital in front and digits behind, a lone capital, or a digits run:
  //   [A-Z]{2,}(?=[A-Z][a-z]+[0-9]*|\b)|[A-Z]?[a-z]+[0-9]*|[A-Z]|[0-9]+
  // The word end is spelled out as "a non-word character or the end" because libstdc++
  // evaluates \b at the start of a lookahead without the character before it. After a
  // capital the two mean the same.
  static const std::regex kWord("[A-Z]{2,}(?=[A-Z][a-z]+[0-9]*|[^A-Za-z0-9_]|$)|[A-Z]?[a-z]+[0-9]*|[A-Z]|[0-9]+");
  std::string text(str);
  std::string out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kWord); it != std::sregex_iterator(); ++it) {
    std::string word = it->str();
    for (size_t i = 0; i < word.size(); ++i) {
      unsigned char ch = static_cast<unsigned char>(word[i]);
      word[i] = static_cast<char>(i == 0 ? std::toupper(ch) : std::tolower(ch));
    }
    out += word;
  }
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

std::string Truncate(std::string_view variable, int length) {
  if (variable.empty() || length < 0 || Utf8Length(variable) <= static_cast<size_t>(length))
    return std::string(variable);
  return std::string(variable.substr(0, Utf8Offset(variable, static_cast<size_t>(length))));
}

std::string GetRange(std::string_view str, int start, int end) {
  size_t n = Utf8Length(str);
  if (start < 0 || end < start || static_cast<size_t>(end) > n)
    throw std::out_of_range("GetRange - " + std::to_string(start) + ".." + std::to_string(end) +
                            " is outside a text of " + std::to_string(n) + " characters");
  size_t a = Utf8Offset(str, static_cast<size_t>(start));
  size_t b = Utf8Offset(str, static_cast<size_t>(end));
  return std::string(str.substr(a, b - a));
}

int ToInt(std::string_view s) {
  int out = 0;
  if (ParseNumber(s, out)) return out;
  platform::Debug::LogError("Error converting string to int. Input string: \"" + std::string(s) + "\"");
  std::invalid_argument error("The input string \"" + std::string(s) + "\" was not in a correct format.");
  platform::Debug::LogError(error.what());
  throw error;
}

float ToFloat(std::string_view s) {
  float out = 0.0f;
  if (ParseNumber(s, out)) return out;
  platform::Debug::LogError("Error converting string to float. Input string: \"" + std::string(s) + "\"");
  return 0.0f;
}

std::string ToText(float v) { return Shortest(v); }
std::string ToText(double v) { return Shortest(v); }
std::string ToText(const glm::vec2& v) { return "(" + Shortest(v.x) + ", " + Shortest(v.y) + ")"; }
std::string ToText(const glm::vec3& v) {
  return "(" + Shortest(v.x) + ", " + Shortest(v.y) + ", " + Shortest(v.z) + ")";
}
std::string ToText(const glm::vec4& v) {
  return "(" + Shortest(v.x) + ", " + Shortest(v.y) + ", " + Shortest(v.z) + ", " + Shortest(v.w) + ")";
}

void PrintLine(std::string_view text, std::string_view label) {
  if (label.empty()) platform::Debug::Log(text);
  else platform::Debug::Log(std::string(label) + ": " + std::string(text));
}

void LogJSON(std::string_view input) {
  // Split at double quotes: the odd pieces are the quoted parts.
  std::string out;
  size_t piece = 0, start = 0;
  while (true) {
    size_t q = input.find('"', start);
    std::string_view part = input.substr(start, q == std::string_view::npos ? std::string_view::npos : q - start);
    if (piece % 2 == 1) out += "\"<color=navy>" + std::string(part) + "</color>\"";
    else out += part;
    if (q == std::string_view::npos) break;
    start = q + 1;
    ++piece;
  }
  platform::Debug::Log(out);
}

}  // namespace Zenn::EdgeHelpers
