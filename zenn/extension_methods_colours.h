#pragma once
// Reading colours from text.
#include <string_view>
#include <glm/glm.hpp>

namespace Zenn::ExtensionMethods {

// An HTML colour ("#F80", "ff8800", "#FF880080"...); a missing "#" is added. Unreadable
// text is logged as an error naming it, and the result is opaque white.
glm::vec4 HexToColor(std::string_view hex);

}  // namespace Zenn::ExtensionMethods
