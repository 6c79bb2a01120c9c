#pragma once
// Base64 text coding (RFC 4648 alphabet with "+" and "/", "=" padding) of UTF-8 text.
#include <string>
#include <string_view>

namespace Zenn {

struct Base64 {
  // The bytes of input, encoded.
  static std::string To(std::string_view input);
  // The decoded bytes. Spaces and line breaks are skipped; anything else that is not
  // Base64 (a foreign character, a bad length, misplaced padding) throws
  // std::invalid_argument saying what is wrong.
  static std::string From(std::string_view input);
};

}  // namespace Zenn
