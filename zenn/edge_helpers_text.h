#pragma once
// Text helpers. "Characters" are Unicode code points of the UTF-8 text, so cutting a
// text never splits a letter in two.
#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include <glm/glm.hpp>

namespace Zenn::EdgeHelpers {

// Replaces "{0}", "{1}", ... in s by o[0], o[1], ...
std::string Place(std::string_view s, const std::vector<std::string>& o);
// First character upper-case, the rest lower-case (letters A-Z only).
std::string Capitalise(std::string_view s);
// "PIZZA box size" -> "pizzaBoxSize".
std::string ToCamelCase(std::string_view str);
// The first `length` characters; an empty text or one not longer comes back unchanged.
std::string Truncate(std::string_view variable, int length);
// Characters from start up to, not including, end. Outside the text: std::out_of_range.
std::string GetRange(std::string_view str, int start, int end);
// The whole number in s. Otherwise logs "Error converting string to int. Input string:
// "s"" and the format error, then throws std::invalid_argument.
int ToInt(std::string_view s);
// The float in s; otherwise logs an error naming s and returns 0.
float ToFloat(std::string_view s);

// The text of a value as the log shows it (numbers shortest-exact, vectors "(x, y)").
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(const glm::vec2& v);
std::string ToText(const glm::vec3& v);
std::string ToText(const glm::vec4& v);
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? s : "null"; }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToText(I v) {
  return std::to_string(v);
}
// Anything else that can be streamed.
template <typename T>
  requires requires(std::ostream& os, const T& t) { os << t; } &&
           (!std::is_arithmetic_v<T>) && (!std::is_convertible_v<const T&, std::string_view>)
std::string ToText(const T& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

void PrintLine(std::string_view text, std::string_view label);
// Writes the value's text to the log, after label and ": " when label is not empty.
template <typename T>
void print(const T& ob, std::string_view label = "") {
  PrintLine(ToText(ob), label);
}

// Writes input to the log with each double-quoted part shown in navy.
void LogJSON(std::string_view input);

}  // namespace Zenn::EdgeHelpers
