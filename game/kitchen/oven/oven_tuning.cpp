/*
 * Reads the oven values from JSON once, at the first Get, and keeps them in a function-local
 * static until Reload empties it. A missing file gives the built-in defaults.
 */
#include "game/kitchen/oven/oven_tuning.h"

#include <optional>

#include "game/ride/tuning_reader.h"

namespace game {
namespace {

std::optional<OvenTuning>& Loaded() {
  static std::optional<OvenTuning> t;
  return t;
}

}  // namespace

OvenTuning OvenTuning::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
  OvenTuning t;
  const OvenTuning defaults;
  TuningReader r(j, problems);
  r.Get("markerSpeed", t.markerSpeed);
  // Written as a negated range so that NaN fails too.
  if (!(t.markerSpeed > 0.0f && t.markerSpeed < 50.0f)) {
    if (problems) problems->push_back("\"markerSpeed\" must be between 0 and 50 radians per second");
    t.markerSpeed = defaults.markerSpeed;
  }
  const char* names[] = {"antique", "electric", "brick", "conveyor", "stone"};
  for (size_t k = 0; k < t.zones.size(); ++k) {
    TuningReader z = r.Child(names[k]);
    Zones& zones = t.zones[k];
    z.Get("green", zones.green);
    z.Get("orange", zones.orange);
    // Green lies inside orange, inside the bar.
    if (!(zones.green > 0.0f && zones.green < zones.orange && zones.orange <= 1.0f)) {
      if (problems)
        problems->push_back(std::string("\"") + names[k] + "\" needs 0 < green < orange <= 1");
      // Both widths go back together, since one default beside one loaded value could break the
      // order. Green 0.5 with orange 0.4 on the first oven becomes 0.08 and 0.3.
      zones = defaults.zones[k];
    }
  }
  return t;
}

const OvenTuning& OvenTuning::Get() {
  auto& t = Loaded();
  if (!t) {
    std::vector<std::string> problems;
    auto j = TuningReader::LoadFile(kContentPath);
    t = j ? FromJson(*j, &problems) : OvenTuning{};
    TuningReader::Report(kContentPath, problems);
  }
  return *t;
}

// The next Get reads the file again; references from earlier Get calls must not be used after
// this.
void OvenTuning::Reload() { Loaded().reset(); }

}  // namespace game
