/*
 * Gathers the kitchen's results in one static record through small setters and turns them into
 * JSON on request. Scenes and steps are listed once each, in the order first reached, while the
 * other values keep the latest call.
 */
#include "game/kitchen/kitchen_report.h"

#include <algorithm>

namespace game {
namespace {

struct Report {
  std::vector<std::string> scenes, steps;
  std::optional<float> accuracy;
  bool burnt = false;
  std::optional<std::string> wheel;
};

Report& R() {
  static Report r;
  return r;
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

void KitchenReport::SceneReached(const std::string& scene) { AddOnce(R().scenes, scene); }
void KitchenReport::StepReached(const std::string& step) { AddOnce(R().steps, step); }
void KitchenReport::DoughAccuracy(float accuracy) { R().accuracy = accuracy; }
void KitchenReport::Burnt(bool burnt) { R().burnt = burnt; }
void KitchenReport::WheelLanded(const std::string& colour) { R().wheel = colour; }
// Only scenes count: a report with steps alone is still empty.
bool KitchenReport::empty() { return R().scenes.empty(); }
void KitchenReport::Reset() { R() = Report{}; }

nlohmann::ordered_json KitchenReport::Json(float pizzaScore) {
  nlohmann::ordered_json j;
  j["reached"] = R().scenes;
  j["steps"] = R().steps;
  j["pizzaScore"] = pizzaScore;
  j["burnt"] = R().burnt;
  // Accuracy and wheel have no default, so their keys are left out until set; burnt is written
  // even when it is false.
  if (R().accuracy) j["accuracy"] = *R().accuracy;
  if (R().wheel) j["wheel"] = *R().wheel;
  return j;
}

}  // namespace game
