/*
 * Turns the character content file into CharacterLook values, checking each entry and keeping
 * defaults where a value does not pass. LoadAll reads the file and hands each entry of its
 * "characters" list to FromJson, which starts from a default look and overwrites a field only once
 * its value is accepted. Colours go through ParseColor, and style names are looked up in the lists
 * that HairStyles, Mouths and the others return. Complaints are added as text to the caller's
 * problems list, which may be null.
 */
#include "game/ride/people/character_look.h"

#include <algorithm>

#include "platform/assets/resources.h"

namespace game {
namespace {

bool In(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// "#rrggbb" or "#rrggbbaa".
bool ParseColor(const nlohmann::json& v, glm::vec4& out) {
  // `out` is written only after each pair of digits has passed, so on failure the caller's default
  // colour stays whole.
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // Alpha starts at 255: a string of size 7 holds 3 pairs and leaves c[3] alone, so the short form
  // is opaque.
  unsigned c[4] = {0, 0, 0, 255};
  size_t pairs = (s.size() - 1) / 2;
  for (size_t i = 0; i < pairs; ++i) {
    std::string part = s.substr(1 + i * 2, 2);
    // std::stoul would accept "+f" and would stop quietly at the g of "1g", so the digits are
    // checked first. After that it has nothing left to throw on.
    if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    c[i] = static_cast<unsigned>(std::stoul(part, nullptr, 16));
  }
  // "#ff8000" gives 255, 128, 0, 255, which becomes about (1.0, 0.502, 0.0, 1.0).
  out = glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f;
  return true;
}

}  // namespace

bool CharacterLook::Has(const std::string& a) const {
  return std::any_of(accessories.begin(), accessories.end(), [&](const Accessory& x) { return x.type == a; });
}

// The first match wins if a type is listed twice. The fallback is for a type that is absent; an
// accessory listed without a colour answers with its own default, white.
glm::vec4 CharacterLook::ColorOf(const std::string& a, glm::vec4 fallback) const {
  for (auto& x : accessories)
    if (x.type == a) return x.color;
  return fallback;
}

// Each name except "none" has its own branch in HeadMesh. A name added here without one would pass
// the check in FromJson and draw no hair.
const std::vector<std::string>& CharacterLook::HairStyles() {
  static const std::vector<std::string> v{"none", "short", "spiky", "curly", "afro", "long",
                                          "bob",  "bun",   "ponytail", "mohawk", "headscarf"};
  return v;
}
const std::vector<std::string>& CharacterLook::Mouths() {
  static const std::vector<std::string> v{"smile", "grin", "flat", "open"};
  return v;
}
const std::vector<std::string>& CharacterLook::TopStyles() {
  static const std::vector<std::string> v{"tshirt", "shirt", "sweater", "hoodie", "jacket", "tank", "dress", "overalls"};
  return v;
}
const std::vector<std::string>& CharacterLook::LegsStyles() {
  static const std::vector<std::string> v{"trousers", "shorts", "skirt"};
  return v;
}
const std::vector<std::string>& CharacterLook::AccessoryTypes() {
  static const std::vector<std::string> v{"glasses", "sunglasses", "beard",   "moustache", "cap",      "beanie",
                                          "tophat",  "sunhat",     "earrings", "scarf",    "bowtie",   "tie",
                                          "backpack", "headphones", "necklace", "handbag", "headband", "flower",
                                          "freckles", "blush"};
  return v;
}

CharacterLook CharacterLook::FromJson(const nlohmann::json& j, const std::string& where,
                                      std::vector<std::string>* problems) {
  CharacterLook l;
  auto problem = [&](const std::string& p) {
    if (problems) problems->push_back(where + ": " + p);
  };
  if (!j.is_object()) {
    problem("not an object");
    return l;
  }
  auto color = [&](const nlohmann::json& obj, const char* key, glm::vec4& out, const std::string& label) {
    if (!obj.contains(key)) return;
    if (!ParseColor(obj[key], out)) problem(label + " is not a colour \"#rrggbb\": " + obj[key].dump());
  };
  // Both limits are allowed, and the comparison is made in float, so 1.4 in the JSON equals the
  // limit 1.4f and passes.
  auto number = [&](const char* key, float& out, float lo, float hi) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (!v.is_number() || v.get<float>() < lo || v.get<float>() > hi) {
      problem(std::string(key) + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    out = v.get<float>();
  };
  auto style = [&](const nlohmann::json& obj, const char* key, std::string& out, const std::vector<std::string>& allowed,
                   const std::string& label) {
    if (!obj.contains(key)) return;
    if (!obj[key].is_string() || !In(allowed, obj[key].get<std::string>())) {
      problem(label + " is not one of the known styles: " + obj[key].dump());
      return;
    }
    out = obj[key].get<std::string>();
  };
  if (j.contains("name") && j["name"].is_string()) l.name = j["name"].get<std::string>();
  color(j, "skin", l.skin, "skin");
  color(j, "eyes", l.eyes, "eyes");
  color(j, "shoes", l.shoes, "shoes");
  number("height", l.height, 0.6f, 1.4f);
  number("build", l.build, 0.6f, 1.6f);
  style(j, "mouth", l.mouth, Mouths(), "mouth");
  // contains() is false for anything but an object, so "hair": "long" changes nothing and adds no
  // problem. The same holds for "top" and "legs".
  if (j.contains("hair")) {
    style(j["hair"], "style", l.hairStyle, HairStyles(), "hair.style");
    color(j["hair"], "color", l.hair, "hair.color");
  }
  if (j.contains("top")) {
    style(j["top"], "style", l.topStyle, TopStyles(), "top.style");
    color(j["top"], "color", l.top, "top.color");
    color(j["top"], "accent", l.topAccent, "top.accent");
  }
  if (j.contains("legs")) {
    style(j["legs"], "style", l.legsStyle, LegsStyles(), "legs.style");
    color(j["legs"], "color", l.legs, "legs.color");
  }
  if (j.contains("accessories")) {
    if (!j["accessories"].is_array()) {
      problem("accessories must be a list");
    } else {
      for (const auto& a : j["accessories"]) {
        Accessory acc;
        // The order of these tests matters: "type" may be read only once it is known to exist, and
        // get<std::string>() throws on a value that is not a string.
        if (!a.is_object() || !a.contains("type") || !a["type"].is_string() ||
            !In(AccessoryTypes(), a["type"].get<std::string>())) {
          problem("unknown accessory " + a.dump());
          continue;
        }
        acc.type = a["type"].get<std::string>();
        // A bad colour does not drop the accessory; it is reported and the piece stays white.
        color(a, "color", acc.color, "accessory " + acc.type + " colour");
        l.accessories.push_back(acc);
      }
    }
  }
  return l;
}

std::vector<CharacterLook> CharacterLook::LoadAll(std::vector<std::string>* problems) {
  std::vector<CharacterLook> out;
  std::string error;
  auto j = platform::Resources::LoadJson(kContentPath, &error);
  if (!j) {
    if (problems) problems->push_back(std::string(kContentPath) + ": " + error);
    return out;
  }
  if (!j->is_object() || !j->contains("characters") || !(*j)["characters"].is_array()) {
    if (problems) problems->push_back(std::string(kContentPath) + ": needs a \"characters\" list");
    return out;
  }
  // Counting starts at 0, so the number in a message is also the entry's place in the result. A
  // damaged entry still yields a default look, so those after it do not shift.
  int i = 0;
  for (const auto& c : (*j)["characters"])
    out.push_back(FromJson(c, std::string(kContentPath) + " character " + std::to_string(i++), problems));
  return out;
}

}  // namespace game
