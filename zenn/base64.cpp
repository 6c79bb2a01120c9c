/*
 * Converts between bytes and text by regrouping bits: three bytes of 8 bits become four characters
 * of 6 bits, and back. To handles full triples and then a padded tail; From strips whitespace,
 * checks the length, sets trailing padding aside and decodes the remainder, throwing through Fail
 * on bad input. Empty input yields empty output both ways.
 */
#include "zenn/base64.h"

#include <stdexcept>

namespace Zenn {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  return -1;
}

bool Skippable(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

[[noreturn]] void Fail(const std::string& why) { throw std::invalid_argument("Base64 - not valid Base64: " + why); }
}  // namespace

std::string Base64::To(std::string_view input) {
  std::string out;
  out.reserve((input.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= input.size(); i += 3) {
    // The casts to uint8_t matter where char is signed: a byte of 0x80 or above would otherwise
    // sign-extend and overwrite the other bits.
    uint32_t n = static_cast<uint8_t>(input[i]) << 16 | static_cast<uint8_t>(input[i + 1]) << 8 |
                 static_cast<uint8_t>(input[i + 2]);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  size_t rest = input.size() - i;
  if (rest > 0) {
    // The missing low bytes count as zero. "Ma" leaves rest at 2 and becomes "TWE="; a single byte
    // gives two characters and two signs of padding.
    uint32_t n = static_cast<uint8_t>(input[i]) << 16;
    if (rest == 2) n |= static_cast<uint8_t>(input[i + 1]) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64::From(std::string_view input) {
  std::string clean;
  clean.reserve(input.size());
  for (char ch : input)
    if (!Skippable(ch)) clean += ch;
  if (clean.size() % 4 != 0) Fail("its length (" + std::to_string(clean.size()) + ") is not a multiple of 4");

  // At most two signs count as padding; a third stays in the data and is rejected by the loop
  // below.
  size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  std::string out;
  out.reserve(clean.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < clean.size() - padding; ++i) {
    int v = Value(clean[i]);
    // The reported position counts characters after whitespace was removed, so it can be lower
    // than the position in the input.
    if (v < 0) Fail(clean[i] == '=' ? "padding in the middle" : "unexpected character at " + std::to_string(i));
    bits = bits << 6 | static_cast<uint32_t>(v);
    if (++count == 4) {
      out += static_cast<char>(bits >> 16 & 0xFF);
      out += static_cast<char>(bits >> 8 & 0xFF);
      out += static_cast<char>(bits & 0xFF);
      bits = 0;
      count = 0;
    }
  }
  // A remainder of 1 cannot occur, because the length is a multiple of 4 and at most 2 characters
  // are padding. Two characters carry 12 bits, of which the low 4 are filler; three carry 18, with
  // 2 of filler.
  if (count == 2) {
    out += static_cast<char>(bits >> 4 & 0xFF);
  } else if (count == 3) {
    out += static_cast<char>(bits >> 10 & 0xFF);
    out += static_cast<char>(bits >> 2 & 0xFF);
  }
  return out;
}

}  // namespace Zenn
