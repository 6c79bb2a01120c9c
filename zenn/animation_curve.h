#pragma once
// Keyframed curves: the eases of routine chains, and curves authored in content files.
// Evaluation is cubic Hermite between neighbouring keys, held flat outside the keys.
#include <initializer_list>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Zenn {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  Keyframe() = default;
  Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Keys sorted by time (keys of equal time keep the order they were given in).
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Inserts in time order; returns the key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

  // The value at t. An empty curve gives 0; before the first key its value, after the
  // last key its value.
  float Evaluate(float t) const;

  // Content form: an array of keys, each either [time, value, inTangent, outTangent]
  // (tangents optional) or {"time", "value", "inTangent", "outTangent"} (tangents
  // optional). Throws std::invalid_argument naming the bad key on anything else.
  static AnimationCurve FromJson(const nlohmann::json& j);
  nlohmann::json ToJson() const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Zenn
