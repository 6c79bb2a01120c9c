/*
 * Turns the camera's JSON file into a checked set of values and keeps it for the run. Get loads on
 * the first call and hands out the stored copy afterwards; FromJson does the reading and checking
 * without logging, so it can be used on its own. Both Get and Reload work on the one optional
 * inside Loaded, where empty means not read yet.
 */
#include "game/ride/controller/ride_camera_tuning.h"

#include <optional>

#include "game/ride/tuning_reader.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"

namespace game {
namespace {

std::optional<RideCameraTuning>& Loaded() {
  static std::optional<RideCameraTuning> t;
  return t;
}

}  // namespace

RideCameraTuning RideCameraTuning::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
  RideCameraTuning t;
  // Every value lies within the tuning files' bound (a camera a million units away is a damaged
  // file, not a tuning).
  TuningReader r(j, problems);
  r.Get("offset", t.offset);
  r.Get("lookAhead", t.lookAhead);
  r.Get("startZoom", t.startZoom);
  r.Get("zoomOutDistance", t.zoomOutDistance);
  r.Get("zoomOutAmount", t.zoomOutAmount);
  r.Get("speedZoom", t.speedZoom);
  r.Get("speedForFullZoom", t.speedForFullZoom);
  r.Get("smoothTime", t.smoothTime);
  r.Get("maxSpeed", t.maxSpeed);
  r.Get("nearClip", t.nearClip);
  r.Get("farClip", t.farClip);
  r.Get("slowFrameTime", t.slowFrameTime);
  r.Get("slowFrameCheckDelay", t.slowFrameCheckDelay);
  r.Get("hintStartX", t.hintStartX);
  r.Get("hintFadeTime", t.hintFadeTime);
  r.Get("brakeHintInTime", t.brakeHintInTime);
  r.Get("brakeHintOutTime", t.brakeHintOutTime);
  // Divisors and smoothing times must stay positive or the camera would blow up.
  auto positive = [&](float& v, float fallback, const char* key) {
    // Written so that NaN, which fails every comparison, is replaced as well as zero and negative
    // numbers.
    if (v > 0.0f) return;
    if (problems) problems->push_back(std::string("\"") + key + "\" must be above 0");
    v = fallback;
  };
  RideCameraTuning d;
  // TargetZoom divides by the first two. A maxSpeed of 0 would cut each smoothing step to nothing
  // and leave the camera where it is.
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
    // Storing the defaults makes later calls return early, so a missing file is not read and
    // reported again on every physics step.
    t = RideCameraTuning{};
    return *t;
  }
  std::vector<std::string> problems;
  t = FromJson(*j, &problems);
  for (auto& p : problems)
    platform::Debug::LogError("Error - ride camera tuning " + std::string(kContentPath) + ": " + p);
  return *t;
}

// Destroys the stored values, so references obtained from Get must not be used after this; call
// Get again.
void RideCameraTuning::Reload() { Loaded().reset(); }

}  // namespace game
