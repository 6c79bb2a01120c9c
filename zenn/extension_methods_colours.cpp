/*
 * Adds a missing "#" and leaves the parsing to EdgeHelpers::ParseHtmlColor.
 */
#include "zenn/extension_methods_colours.h"

#include <string>

#include "platform/core/debug.h"
#include "zenn/edge_helpers_colours.h"

namespace Zenn::ExtensionMethods {

glm::vec4 HexToColor(std::string_view hex) {
  // The empty test must come first, since hex[0] needs a character to read.
  std::string html = !hex.empty() && hex[0] == '#' ? std::string(hex) : "#" + std::string(hex);
  if (auto c = EdgeHelpers::ParseHtmlColor(html)) return *c;
  platform::Debug::LogError("Error - HexToColor - could not parse colour: \"" + std::string(hex) + "\"");
  return glm::vec4(1.0f);
}

}  // namespace Zenn::ExtensionMethods
