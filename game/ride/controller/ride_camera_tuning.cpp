#include "game/ride/controller/ride_camera_tuning.h"

#include <cmath>
#include <optional>

#include "platform/assets/bounded_json.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"

namespace game {
namespace {

std::optional<RideCameraTuning>& Loaded() {
  static std::optional<RideCameraTuning> t;
  return t;
}

// Every value lies within this: a camera a million units away, or a hint that takes a year to
// fade, is a damaged file, not a tuning.
constexpr float kMaxMagnitude = 10000.0f;

bool InBox(float v) { return std::fabs(v) <= kMaxMagnitude; }

void Number(const nlohmann::json& j, const char* key, float& out, std::vector<std::string>* problems) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  float f;
  if (platform::BoundedJson::ToFloat(v, &f) && InBox(f))
    out = f;
  else if (problems)
    problems->push_back(std::string("\"") + key + "\" is not a number from -10000 to 10000: " + v.dump());
}

void Vector(const nlohmann::json& j, const char* key, glm::vec3& out, std::vector<std::string>* problems) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  glm::vec3 p;
  if (v.is_array() && v.size() == 3 && platform::BoundedJson::ToFloat(v[0], &p.x) &&
      platform::BoundedJson::ToFloat(v[1], &p.y) && platform::BoundedJson::ToFloat(v[2], &p.z) && InBox(p.x) &&
      InBox(p.y) && InBox(p.z)) {
    out = p;
  } else if (problems) {
    problems->push_back(std::string("\"") + key + "\" is not [x, y, z] within -10000 to 10000: " + v.dump());
  }
}

}  // namespace

RideCameraTuning RideCameraTuning::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
  RideCameraTuning t;
  if (!j.is_object()) {
    if (problems) problems->push_back("the file is not a JSON object");
    return t;
  }
  Vector(j, "offset", t.offset, problems);
  Number(j, "lookAhead", t.lookAhead, problems);
  Number(j, "startZoom", t.startZoom, problems);
  Number(j, "zoomOutDistance", t.zoomOutDistance, problems);
  Number(j, "zoomOutAmount", t.zoomOutAmount, problems);
  Number(j, "speedZoom", t.speedZoom, problems);
  Number(j, "speedForFullZoom", t.speedForFullZoom, problems);
  Number(j, "smoothTime", t.smoothTime, problems);
  Number(j, "maxSpeed", t.maxSpeed, problems);
  Number(j, "nearClip", t.nearClip, problems);
  Number(j, "farClip", t.farClip, problems);
  Number(j, "slowFrameTime", t.slowFrameTime, problems);
  Number(j, "slowFrameCheckDelay", t.slowFrameCheckDelay, problems);
  Number(j, "hintStartX", t.hintStartX, problems);
  Number(j, "hintFadeTime", t.hintFadeTime, problems);
  Number(j, "brakeHintInTime", t.brakeHintInTime, problems);
  Number(j, "brakeHintOutTime", t.brakeHintOutTime, problems);
  // Divisors and smoothing times must stay positive or the camera would blow up.
  auto positive = [&](float& v, float fallback, const char* key) {
    if (v > 0.0f) return;
    if (problems) problems->push_back(std::string("\"") + key + "\" must be above 0");
    v = fallback;
  };
  RideCameraTuning d;
  positive(t.zoomOutDistance, d.zoomOutDistance, "zoomOutDistance");
  positive(t.speedForFullZoom, d.speedForFullZoom, "speedForFullZoom");
  positive(t.smoothTime, d.smoothTime, "smoothTime");
  positive(t.maxSpeed, d.maxSpeed, "maxSpeed");
  positive(t.startZoom, d.startZoom, "startZoom");
  return t;
}

const RideCameraTuning& RideCameraTuning::Get() {
  auto& t = Loaded();
  if (t) return *t;
  std::string error;
  auto j = platform::Resources::LoadJson(kContentPath, &error);
  if (!j) {
    platform::Debug::LogError("Error - ride camera tuning " + std::string(kContentPath) + ": " + error +
                              "; using the built-in values");
    t = RideCameraTuning{};
    return *t;
  }
  std::vector<std::string> problems;
  t = FromJson(*j, &problems);
  for (auto& p : problems)
    platform::Debug::LogError("Error - ride camera tuning " + std::string(kContentPath) + ": " + p);
  return *t;
}

void RideCameraTuning::Reload() { Loaded().reset(); }

}  // namespace game
