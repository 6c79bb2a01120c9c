#pragma once
// JSON text from files the game does not control, parsed with a bound on nesting. The parser
// itself does not recurse, but printing, comparing or walking a value does, so a value
// 50,000 levels deep is refused here before anything can overflow the stack on it.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BoundedJson {
 public:
  // Deeper than any file of ours needs (window templates nest about ten levels).
  static constexpr int kMaxDepth = 100;

  // Parses text; throws std::exception (nlohmann's parse_error, or a runtime_error naming the
  // depth) when it is not JSON or nests deeper than maxDepth. When duplicateKeys is given, it
  // receives each key of the top-level object that occurs more than once (once per key, in
  // order of first repetition); the last occurrence wins, as in any JSON object.
  static nlohmann::json Parse(std::string_view text, int maxDepth = kMaxDepth,
                              std::vector<std::string>* duplicateKeys = nullptr);

  // A JSON number that is a finite float (1e39 is a finite double but not a float): true with
  // the value in *out, else false and *out untouched.
  static bool ToFloat(const nlohmann::json& v, float* out);
};

}  // namespace platform
