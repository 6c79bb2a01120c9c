/*
 * Turns marked-up text into a flat list of characters, line breaks and sprites, each item carrying
 * the complete style in force at its position. Parse looks for bracketed tags and hands their
 * values to small parsers that return false on bad input, in which case the tag is emitted as
 * ordinary text. Colour, size and spacing tags save the style before them, and their closing tags
 * restore only the fields they govern, so a size tag can close across a colour tag without undoing
 * it. StripTags runs the same parser and encodes the characters back to UTF-8.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace platform {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters for UTF-8 bytes, which may be negative as char and are then invalid input to
  // tolower. The length never changes, so offsets found in the lowered copy fit the original.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Removes one matching pair of quotes and leaves a lone or mismatched quote in place. The result
// is a view into the caller's text and must not outlive it.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

// The whole string must be a number, so "12abc" fails, though out may already hold 12 by then.
// from_chars does not accept a leading plus, hence its removal.
bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  if (s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The short form repeats each digit, which multiplying by 17 does: f becomes 255 and 8 becomes
// 136. The long form reads pairs and ignores an odd last digit, so callers check the length.
bool ParseHex(std::string_view s, std::vector<int>& bytesOut, bool shortForm) {
  bytesOut.clear();
  if (shortForm) {
    for (char c : s) {
      int d = HexDigit(c);
      if (d < 0) return false;
      bytesOut.push_back(d * 17);
    }
    return true;
  }
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytesOut.push_back(hi * 16 + lo);
  }
  return true;
}

// Keys are lower case, so look-ups must lower the name first. The table is built once, on first
// use.
const std::map<std::string, glm::vec4>& NamedColors() {
  static const std::map<std::string, glm::vec4> names = {
      {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},
      {"red", {1, 0, 0, 1}},            {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},           {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}},      {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"navy", {0, 0, 0.5f, 1}},        {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},        {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"pink", {1, 0.75f, 0.8f, 1}},
      {"lime", {0.75f, 1, 0, 1}},
  };
  return names;
}

// The suffix or sign picks the mode: "150%" and "1.5em" both give Scale 1.5, "+10" gives Add 10,
// and "24" or "24px" gives Absolute 24. On failure out is left alone.
bool ParseSize(std::string_view v, RichText::SizeSpec& out) {
  v = Unquote(v);
  if (v.empty()) return false;
  float f = 0;
  if (v.back() == '%') {
    if (!ParseFloat(v.substr(0, v.size() - 1), f)) return false;
    out = {RichText::SizeSpec::Mode::Scale, f / 100.0f};
    return true;
  }
  if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "em") {
    if (!ParseFloat(v.substr(0, v.size() - 2), f)) return false;
    out = {RichText::SizeSpec::Mode::Scale, f};
    return true;
  }
  // Needing more than two characters leaves at least one after the cut, so front() below has
  // something to read.
  if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v = v.substr(0, v.size() - 2);
  bool relative = v.front() == '+' || v.front() == '-';
  if (!ParseFloat(v, f)) return false;
  out = relative ? RichText::SizeSpec{RichText::SizeSpec::Mode::Add, f}
                 : RichText::SizeSpec{RichText::SizeSpec::Mode::Absolute, f};
  return true;
}

// Splits `name=value rest` style attributes of a sprite tag.
bool ParseSprite(std::string_view body, RichText::Item& item) {
  // body starts after "sprite"
  std::string_view rest = body;
  // Becomes true once an index is given; a sheet name alone does not make a valid sprite tag.
  bool any = false;
  if (!rest.empty() && rest.front() == '=') {
    rest.remove_prefix(1);
    rest = Trim(rest);
    // Either an index or a quoted sheet name.
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
      // The name ends at the matching quote, so it may contain spaces.
      size_t close = rest.find(rest.front(), 1);
      if (close == std::string_view::npos) return false;
      item.sheet = std::string(rest.substr(1, close - 1));
      rest.remove_prefix(close + 1);
    } else {
      size_t end = rest.find(' ');
      std::string_view num = rest.substr(0, end);
      if (!ParseInt(num, item.spriteIndex)) return false;
      any = true;
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
  } else if (rest.empty() || rest.front() != ' ') {
    // Without a space or equals sign the word merely begins with "sprite", as "sprites" does, and
    // is no sprite tag.
    return false;
  }
  // Remaining attributes: index=N, tint, tint=0|1.
  while (true) {
    rest = Trim(rest);
    if (rest.empty()) break;
    // Attributes end at the next space, so spaces around an equals sign make the tag fail.
    size_t end = rest.find(' ');
    std::string_view attr = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    size_t eq = attr.find('=');
    std::string key = Lower(attr.substr(0, eq));
    std::string_view val = eq == std::string_view::npos ? std::string_view() : Unquote(attr.substr(eq + 1));
    if (key == "tint") {
      // A bare "tint" switches tinting on; "tint=0" switches it off.
      int t = 1;
      if (eq != std::string_view::npos && !ParseInt(val, t)) return false;
      item.tint = t != 0;
    } else if (key == "index") {
      if (!ParseInt(val, item.spriteIndex)) return false;
      any = true;
    } else {
      return false;
    }
  }
  return any && item.spriteIndex >= 0;
}

// The first byte tells the sequence length and each later byte carries six bits: U+00E9 becomes C3
// A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool RichText::ParseColor(std::string_view value, glm::vec4& out) {
  value = Unquote(value);
  if (value.empty()) return false;
  if (value.front() == '#') {
    std::string_view hex = value.substr(1);
    std::vector<int> b;
    bool ok = false;
    if (hex.size() == 3 || hex.size() == 4) ok = ParseHex(hex, b, true);
    else if (hex.size() == 6 || hex.size() == 8) ok = ParseHex(hex, b, false);
    // Only lengths 3, 4, 6 and 8 can pass, so at least three values exist to index below. As an
    // example, "#f80" gives 255, 136, 0 and full alpha.
    if (!ok) return false;
    out = {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b.size() > 3 ? b[3] / 255.0f : 1.0f};
    return true;
  }
  auto& names = NamedColors();
  auto it = names.find(Lower(value));
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

std::vector<uint32_t> RichText::DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // Malformed input decodes to U+FFFD instead of stopping, and each round consumes at least one
    // byte, so the loop ends on any input.
    uint32_t cp = 0xFFFD;
    int len = 1;
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 0x6) len = 2, cp = c & 0x1F;
    else if ((c >> 4) == 0xE) len = 3, cp = c & 0x0F;
    else if ((c >> 3) == 0x1E) len = 4, cp = c & 0x07;
    else len = 1;
    if (len > 1) {
      // A sequence cut off by the end of the text gives up one byte at a time, so E2 82 at the end
      // yields two replacement characters.
      if (i + len > s.size()) {
        cp = 0xFFFD;
        len = 1;
      } else {
        for (int k = 1; k < len; ++k) {
          auto cc = static_cast<unsigned char>(s[i + k]);
          if ((cc >> 6) != 0x2) {
            cp = 0xFFFD;
            // Resumes at the byte that broke the sequence, so no good character is swallowed: E2
            // 82 41 yields a replacement and then "A".
            len = k;
            break;
          }
          // Each continuation byte appends six bits: E2 82 AC builds 2, then 82, then 20AC in hex.
          cp = (cp << 6) | (cc & 0x3F);
        }
      }
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Walks the text once, with style as the running state copied into each item. With richText off
// brackets are plain text, but newlines, tabs and carriage returns are still treated as below.
std::vector<RichText::Item> RichText::Parse(std::string_view text, bool richText) {
  std::vector<Item> items;
  Style style;
  std::vector<Style> colorStack, sizeStack, cspaceStack, mspaceStack;  // styles before each open tag
  std::vector<int> boldStack, italicStack;

  auto emitChars = [&](std::string_view s) {
    for (uint32_t cp : DecodeUtf8(s)) {
      // Dropping carriage returns makes a Windows line ending count as one break.
      if (cp == '\r') continue;
      Item it;
      it.style = style;
      if (cp == '\n') it.kind = Item::Kind::LineBreak;
      it.codepoint = cp == '\t' ? ' ' : cp;
      items.push_back(it);
    }
  };

  size_t i = 0;
  while (i < text.size()) {
    size_t lt = richText ? text.find('<', i) : std::string_view::npos;
    if (lt == std::string_view::npos) {
      emitChars(text.substr(i));
      break;
    }
    emitChars(text.substr(i, lt - i));
    size_t gt = text.find('>', lt + 1);
    size_t nextLt = text.find('<', lt + 1);
    // A bracket is literal when nothing closes it or another opens first, so "3 < 5" followed by a
    // real tag keeps its sign and the tag still works.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      emitChars(text.substr(lt, 1));
      i = lt + 1;
      continue;
    }
    std::string_view body = text.substr(lt + 1, gt - lt - 1);
    // Tags are recognised in the lowered copy, but values are cut from body so that sheet names
    // keep their case.
    std::string lower = Lower(body);
    bool ok = true;
    auto valueOf = [&](size_t prefix) { return body.substr(prefix); };
    if (lower == "b") {
      // Bold is a depth count, so nested tags need as many closings; a stray closing tag stops at
      // zero.
      ++style.bold;
    } else if (lower == "/b") {
      style.bold = std::max(0, style.bold - 1);
    } else if (lower == "i") {
      italicStack.push_back(style.italic);
      style.italic = true;
    } else if (lower == "/i") {
      style.italic = italicStack.empty() ? false : italicStack.back();
      if (!italicStack.empty()) italicStack.pop_back();
    } else if (lower.rfind("color=", 0) == 0) {
      glm::vec4 c;
      // The assignment inside the condition carries a failed parse down to the fallback at the end
      // of the loop, and nothing is saved in that case.
      if ((ok = ParseColor(valueOf(6), c))) {
        colorStack.push_back(style);
        style.hasColor = true;
        style.color = glm::vec3(c);
        style.alpha = c.a;
      }
    } else if (lower == "/color") {
      if (!colorStack.empty()) {
        // Alpha is restored along with the colour, so an alpha tag opened inside a colour tag ends
        // with it.
        style.hasColor = colorStack.back().hasColor;
        style.color = colorStack.back().color;
        style.alpha = colorStack.back().alpha;
        colorStack.pop_back();
      }
    } else if (lower.rfind("alpha=", 0) == 0) {
      std::string_view v = Unquote(valueOf(6));
      std::vector<int> b;
      // Takes exactly a hash and two digits: "#80" gives 128/255, about 0.5.
      if ((ok = v.size() == 3 && v.front() == '#' && ParseHex(v.substr(1), b, false) && b.size() == 1))
        style.alpha = b[0] / 255.0f;
    } else if (lower == "/alpha") {
      style.alpha = 1.0f;
    } else if (lower.rfind("size=", 0) == 0) {
      SizeSpec spec;
      if ((ok = ParseSize(valueOf(5), spec))) {
        sizeStack.push_back(style);
        style.size = spec;
      }
    } else if (lower == "/size") {
      if (!sizeStack.empty()) {
        style.size = sizeStack.back().size;
        sizeStack.pop_back();
      }
    } else if (lower.rfind("cspace=", 0) == 0) {
      std::string_view v = Unquote(valueOf(7));
      float f = 0;
      bool em = v.size() > 2 && Lower(v.substr(v.size() - 2)) == "em";
      if ((ok = ParseFloat(em ? v.substr(0, v.size() - 2) : v, f))) {
        cspaceStack.push_back(style);
        // Em and plain values are kept in separate fields, and setting one clears the other, so
        // the latest tag alone decides the spacing.
        style.cspace = em ? 0.0f : f;
        style.cspaceEm = em ? f : 0.0f;
      }
    } else if (lower.rfind("mspace=", 0) == 0) {
      std::string_view v = Unquote(valueOf(7));
      float f = 0;
      bool em = v.size() > 2 && Lower(v.substr(v.size() - 2)) == "em";
      // Zero or negative widths are refused, and the tag then appears as text.
      if ((ok = ParseFloat(em ? v.substr(0, v.size() - 2) : v, f) && f > 0)) {
        mspaceStack.push_back(style);
        style.mspace = em ? 0.0f : f;
        style.mspaceEm = em ? f : 0.0f;
      }
    } else if (lower == "/mspace") {
      if (!mspaceStack.empty()) {
        style.mspace = mspaceStack.back().mspace;
        style.mspaceEm = mspaceStack.back().mspaceEm;
        mspaceStack.pop_back();
      }
    } else if (lower == "/cspace") {
      if (!cspaceStack.empty()) {
        style.cspace = cspaceStack.back().cspace;
        style.cspaceEm = cspaceStack.back().cspaceEm;
        cspaceStack.pop_back();
      }
    } else if (lower.rfind("sprite", 0) == 0) {
      // ParseSprite may fill part of the item before failing; a local item lets a bad tag be
      // dropped without trace.
      Item it;
      if ((ok = ParseSprite(body.substr(6), it))) {
        it.kind = Item::Kind::Sprite;
        it.style = style;
        items.push_back(it);
      }
    } else if (lower == "br" || lower == "br/") {
      Item it;
      it.kind = Item::Kind::LineBreak;
      it.codepoint = '\n';
      it.style = style;
      items.push_back(it);
    } else {
      ok = false;
    }
    // Unknown or malformed tags are shown whole, brackets included, in the current style.
    if (!ok) emitChars(text.substr(lt, gt - lt + 1));
    i = gt + 1;
  }
  return items;
}

// Sprites leave nothing behind and break tags become newlines. Because the text passes through
// Parse, tabs come out as spaces and malformed bytes as U+FFFD.
std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const Item& it : Parse(text)) {
    if (it.kind == Item::Kind::Char || it.kind == Item::Kind::LineBreak) AppendUtf8(out, it.codepoint);
  }
  return out;
}

}  // namespace platform
