/*
 * Keeps a list of keys sorted by time and turns a time into a value by cubic interpolation between
 * the two keys around it. Both sorting constructors, AddKey and Evaluate depend on the same time
 * order, since the binary searches give meaningless results on an unsorted list. FromJson collects
 * keys in file order and leaves the sorting to the vector constructor, while ToJson writes the
 * sorted list back out.
 */
#include "zenn/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/bounded_json.h"

namespace Zenn {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
  // The sort has to be stable: at a shared time the order of the keys decides which value the
  // curve arrives at and which it leaves from.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // upper_bound places a new key after existing ones of the same time, matching the order the
  // stable sort gives.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  // NaN lands here too, so a bad progress value reads as the start rather than garbage.
  if (!(t > first.time)) return first.value;
  if (t >= last.time) return last.value;
  // First key strictly after t; its predecessor is at or before t, so dx > 0 always.
  auto bIt = std::upper_bound(keys_.begin(), keys_.end(), t,
                              [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *bIt;
  // Among keys of equal time this picks the last, so the curve jumps there: (0,0), (1,2), (1,5),
  // (2,5) gives 5 at t = 1.
  const Keyframe& a = *(bIt - 1);
  float dx = b.time - a.time;
  float u = (t - a.time) / dx;
  // Tangents are slopes per unit of time, while u runs from 0 to 1, so they are scaled by dx. Keys
  // (0,0) and (2,10) with flat tangents give 5 at t = 1; an outTangent of 1 on the first makes m0
  // = 2, weighted 0.125, and the result 5.25.
  float m0 = a.outTangent * dx;
  float m1 = b.inTangent * dx;
  float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (u3 - u2) * m1 +
         (-2 * u3 + 3 * u2) * b.value;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j) {
  if (!j.is_array()) throw std::invalid_argument("AnimationCurve: expected an array of keys, got " + j.dump());
  std::vector<Keyframe> keys;
  keys.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    auto bad = [&](const std::string& why) {
      return std::invalid_argument("AnimationCurve: key " + std::to_string(i) + " " + why + ": " + k.dump());
    };
    auto number = [&](const nlohmann::json& v, const char* what) {
      if (!v.is_number()) throw bad(std::string(what) + " is not a number");
      float f;
      if (!platform::BoundedJson::ToFloat(v, &f)) throw bad(std::string(what) + " is not finite");
      return f;
    };
    Keyframe key;
    if (k.is_array()) {
      if (k.size() < 2 || k.size() > 4) throw bad("needs 2 to 4 numbers");
      key.time = number(k[0], "time");
      key.value = number(k[1], "value");
      // Three numbers set only the incoming tangent; the outgoing one stays 0.
      if (k.size() > 2) key.inTangent = number(k[2], "inTangent");
      if (k.size() > 3) key.outTangent = number(k[3], "outTangent");
    } else if (k.is_object()) {
      if (!k.contains("time") || !k.contains("value")) throw bad("needs \"time\" and \"value\"");
      key.time = number(k["time"], "time");
      key.value = number(k["value"], "value");
      if (k.contains("inTangent")) key.inTangent = number(k["inTangent"], "inTangent");
      if (k.contains("outTangent")) key.outTangent = number(k["outTangent"], "outTangent");
    } else {
      throw bad("is neither an array nor an object");
    }
    keys.push_back(key);
  }
  return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& k : keys_) out.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return out;
}

}  // namespace Zenn
