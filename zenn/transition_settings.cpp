/*
 * Turns a JSON list of screen transitions into ready settings, each with its mask texture and its
 * cover and uncover animations. LoadAll reads the content file and hands the parsed JSON to
 * FromJson, which builds the entries one by one through AnimationFromJson and the small readers
 * above it. Those readers report bad data by throwing; FromJson catches per entry and turns the
 * exception into a line of text, which LoadAll logs. Nothing is kept between calls.
 */
#include "zenn/transition_settings.h"

#include <cmath>
#include <stdexcept>

#include "platform/assets/bounded_json.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "zenn/transition.h"
#include "zenn/transition_masks.h"

namespace Zenn {

namespace {

// A damaged file's numbers stop here: beyond them a cover would never lift or never show.
constexpr float kMaxMagnitude = 10000.0f;
constexpr float kMaxDuration = 10.0f;

// A missing key gives the fallback, but a key that is present and bad throws, so a mistake is
// reported instead of being replaced by the default.
float Number(const nlohmann::json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  const auto& v = j[key];
  float f;
  if (!platform::BoundedJson::ToFloat(v, &f) || std::fabs(f) > kMaxMagnitude)
    throw std::invalid_argument(std::string("\"") + key + "\" is not a number from -10000 to 10000: " + v.dump());
  return f;
}

glm::vec2 Vec2(const nlohmann::json& j, const char* key, glm::vec2 fallback) {
  if (!j.contains(key)) return fallback;
  const auto& v = j[key];
  glm::vec2 p;
  // The order matters: the array and size tests must pass before v[0] and v[1] are read, and p is
  // compared only once both conversions have filled it.
  if (!v.is_array() || v.size() != 2 || !platform::BoundedJson::ToFloat(v[0], &p.x) ||
      !platform::BoundedJson::ToFloat(v[1], &p.y) || std::fabs(p.x) > kMaxMagnitude || std::fabs(p.y) > kMaxMagnitude)
    throw std::invalid_argument(std::string("\"") + key + "\" is not [x, y] within -10000 to 10000: " + v.dump());
  return p;
}

// Drawn masks are tried first, so a mask name wins over a picture with the same path. Null means
// neither exists, and FromJson rejects the entry.
std::shared_ptr<platform::Texture> MaskTexture(const std::string& name) {
  if (auto t = TransitionMasks::Make(name)) return t;
  if (auto t = platform::Texture::LoadFile(platform::Resources::PathOf(name).string())) return t;
  return nullptr;
}

}  // namespace

TransitionSettings::Animation TransitionSettings::AnimationFromJson(const nlohmann::json& j) {
  Animation a;
  // contains() is false on a non-object, so without this test "animationIn": 5 would quietly load
  // as all defaults.
  if (!j.is_object()) throw std::invalid_argument("an animation must be an object, got " + j.dump());
  a.duration = Number(j, "duration", a.duration);
  // Tighter than Number's own limit: 12 passes there and is refused here. Zero is allowed.
  if (!(a.duration >= 0.0f && a.duration <= kMaxDuration))
    throw std::invalid_argument("\"duration\" must be from 0 to 10 seconds");
  if (j.contains("curve")) a.curve = AnimationCurve::FromJson(j["curve"]);
  a.offset = Vec2(j, "offset", a.offset);
  a.scale = Vec2(j, "scale", a.scale);
  a.startValue = Number(j, "startValue", a.startValue);
  a.endValue = Number(j, "endValue", a.endValue);
  a.startBlur = Number(j, "startBlur", a.startBlur);
  a.endBlur = Number(j, "endBlur", a.endBlur);
  return a;
}

std::vector<TransitionSettings> TransitionSettings::FromJson(const nlohmann::json& j,
                                                            std::vector<std::string>* problems) {
  std::vector<TransitionSettings> out;
  auto problem = [problems](const std::string& p) {
    if (problems) problems->push_back(p);
  };
  if (!j.is_object() || !j.contains("types") || !j["types"].is_array()) {
    problem("expected an object with a \"types\" array");
    return out;
  }
  const auto& types = j["types"];
  for (size_t i = 0; i < types.size(); ++i) {
    const auto& e = types[i];
    // Grows once the type is read, so a message starts "entry 2" or "entry 2 (curtains)".
    std::string where = "entry " + std::to_string(i);
    try {
      if (!e.is_object() || !e.contains("type") || !e["type"].is_string())
        throw std::invalid_argument("needs a \"type\" name");
      std::string typeName = e["type"].get<std::string>();
      where += " (" + typeName + ")";
      auto type = Transition::TypeFromName(typeName);
      if (!type) throw std::invalid_argument("unknown type \"" + typeName + "\"");
      TransitionSettings s;
      s.type = static_cast<int>(*type);
      s.textureName = e.value("texture", std::string("wipe"));
      s.texture = MaskTexture(s.textureName);
      if (!s.texture) throw std::invalid_argument("no mask or picture named \"" + s.textureName + "\"");
      if (e.contains("animationIn")) s.animationIn = AnimationFromJson(e["animationIn"]);
      if (e.contains("animationOut")) s.animationOut = AnimationFromJson(e["animationOut"]);
      // Reached only when the whole entry was read, so no half-filled settings get out. Repeated
      // types are all kept, in file order.
      out.push_back(std::move(s));
    } catch (const std::exception& ex) {
      problem(where + ": " + ex.what());
    }
  }
  return out;
}

std::vector<TransitionSettings> TransitionSettings::LoadAll(const std::string& path) {
  std::string error;
  auto j = platform::Resources::LoadJson(path, &error);
  if (!j) {
    platform::Debug::LogError("Error - Transition - cannot read " + path + ": " + error);
    return {};
  }
  std::vector<std::string> problems;
  auto all = FromJson(*j, &problems);
  for (auto& p : problems) platform::Debug::LogError("Error - Transition - " + path + ": " + p);
  return all;
}

}  // namespace Zenn
