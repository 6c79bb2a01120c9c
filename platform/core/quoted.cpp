/*
 * Builds message text by passing each byte through Append; the two public functions differ only in
 * the outer quotes and in whether quotes and backslashes are escaped.
 */
#include "platform/core/quoted.h"

#include <cstdio>

namespace platform {
namespace {

void Append(std::string& out, char c, bool escapeQuotes) {
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '"':
    case '\\':
      if (escapeQuotes) out += '\\';
      out += c;
      return;
    default: break;
  }
  // Without the unsigned cast, UTF-8 bytes could compare as negative and be escaped as control
  // characters.
  auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u == 0x7f) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", u);
    out += buf;
  } else {
    out += c;
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) Append(out, c, true);
  return out + "\"";
}

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) Append(out, c, false);
  return out;
}

}  // namespace platform
