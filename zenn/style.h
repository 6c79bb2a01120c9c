/*
 * Wraps text in rich-text tags and returns a new string, so calls can be nested: Bold(Red("x"))
 * gives <b><color=#ff6655>x</color></b>. The input is inserted unescaped, so tags inside it are
 * kept.
 */
#pragma once
// Rich-text styling for log lines and UI strings.
#include <string>
#include <string_view>

namespace Zenn {

struct Style {
  static std::string Bold(std::string_view input) { return Wrap("<b>", input, "</b>"); }
  static std::string Italic(std::string_view input) { return Wrap("<i>", input, "</i>"); }
  static std::string Yellow(std::string_view input) { return Colour(input, "ffff55"); }
  static std::string Green(std::string_view input) { return Colour(input, "00ff66"); }
  static std::string Red(std::string_view input) { return Colour(input, "ff6655"); }
  static std::string White(std::string_view input) { return Colour(input, "ffffff"); }
  // hex without its "#": Colour("hot", "ff0000").
  static std::string Colour(std::string_view input, std::string_view hex) {
    // The joined opening tag is a temporary that lives until Wrap returns, long enough for the
    // view onto it.
    return Wrap("<color=#" + std::string(hex) + ">", input, "</color>");
  }

 private:
  static std::string Wrap(std::string_view open, std::string_view input, std::string_view close) {
    std::string out;
    out.reserve(open.size() + input.size() + close.size());
    out.append(open).append(input).append(close);
    return out;
  }
};

}  // namespace Zenn
