#pragma once
// Colour helpers. Colours are glm::vec4 (r, g, b, a in 0..1); the 8-bit form is Color32.
// Lerp of two colours is with the number helpers (edge_helpers_numbers.h).
// SetAlpha and MoveAlpha on UI elements and sprite renderers are in edge_helpers_ui.h.
#include <optional>
#include <string>
#include <string_view>
#include <glm/glm.hpp>

#include "zenn/color32.h"

namespace Zenn::EdgeHelpers {

glm::vec4 WithAlpha(const glm::vec4& colour, float a);
glm::vec4 ToOpaque(const glm::vec4& colour);

// HSV components, each 0..1.
float Hue(const glm::vec4& colour);
float Saturation(const glm::vec4& colour);
float Value(const glm::vec4& colour);

// Six upper-case hex digits for r, g and b ("FF8800"). The float form clamps each channel
// to 0..1 and rounds channel * 255 half to even.
std::string ColorToHex(const glm::vec4& c);
std::string ColorToHex(const Color32& c);
// Equal in r, g and b; alpha ignored.
bool IsEqualTo(const Color32& me, const Color32& other);
// The colour's own text, as the log shows it: "RGBA(1.000, 0.533, 0.000, 1.000)" or
// "RGBA(255, 136, 0, 255)".
std::string ToString(const glm::vec4& c);
std::string ToString(const Color32& c);
// Writes "<color=#RRGGBB>" + the colour's text + "</color>" to the log.
void Log(const glm::vec4& c);
void Log(const Color32& c);
// A rough colour name: "black", "grey", "white" or a hue name ("red", "orange", "brown",
// "lime", "green", "cyan", "sky", "blue", "navy", "purple", "magenta").
std::string ToPrettyString(const glm::vec4& c);

// The opaque colour from six hex digits "RRGGBB" (a leading "#" is allowed); the colour
// argument is not used. Unreadable text is logged and gives opaque white.
glm::vec4 HexToColor(const glm::vec4& c, std::string_view hex);
// Reads an HTML colour: "#" and 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA).
// Nothing on failure; nothing is logged (the callers decide what to say).
std::optional<glm::vec4> ParseHtmlColor(std::string_view html);

// HTML hex text of the colour: "FF8800".
std::string GetHex24(const glm::vec4& color);
// The first digit of each channel of GetHex24: "F80".
std::string GetHex12(const glm::vec4& color);
// The colour reduced to 4 bits per channel (each digit of GetHex12 doubled), alpha 1.
glm::vec4 ToColor12(const glm::vec4& color);

}  // namespace Zenn::EdgeHelpers
