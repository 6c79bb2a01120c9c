/*
 * Parses JSON through nlohmann's callback interface, so nesting is checked as a container opens
 * instead of after the whole tree has been built, and narrows numbers to float after a range
 * check.
 */
#include "platform/assets/bounded_json.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace platform {

nlohmann::json BoundedJson::Parse(std::string_view text, int maxDepth, std::vector<std::string>* duplicateKeys) {
  using Event = nlohmann::json::parse_event_t;
  std::unordered_map<std::string, int> seen;
  auto callback = [&](int depth, Event event, nlohmann::json& parsed) {
    // depth counts the containers around the one being opened.
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
      throw std::runtime_error("nested deeper than " + std::to_string(maxDepth) + " levels");
    // Keys of the outermost object arrive at depth 1, so one repeated inside a nested object is
    // not reported.
    if (duplicateKeys && event == Event::key && depth == 1 && parsed.is_string()) {
      if (++seen[parsed.get_ref<const std::string&>()] == 2) duplicateKeys->push_back(parsed.get<std::string>());
    }
    return true;
  };
  return nlohmann::json::parse(text.begin(), text.end(), callback);
}

bool BoundedJson::ToFloat(const nlohmann::json& v, float* out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // Tested before the cast, since converting a double outside float's range is undefined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  *out = static_cast<float>(d);
  return true;
}

}  // namespace platform
