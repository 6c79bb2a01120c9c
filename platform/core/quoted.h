#pragma once
// Text from outside (arguments, file contents, keys) shown inside one message line: in double
// quotes, with quotes, backslashes and control characters escaped, so a message stays one line
// whatever it echoes.
#include <string>
#include <string_view>

namespace platform {

// "a\nb" for a, newline, b. Bytes >= 0x80 (UTF-8 text) pass unchanged; DEL and other control
// bytes become \xNN.
std::string Quoted(std::string_view text);
// The same escapes without the surrounding quotes, for whole messages.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace platform
