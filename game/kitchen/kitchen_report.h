#pragma once
// What the kitchen did in this run, for the run summary (--summary): the kitchen scenes
// reached, the steps played ("dough", "toppings", "oven", "quickOven", "wheel"), and how the
// last pizza came out. Kept apart from the scenes so the summary can read it after they end.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class KitchenReport {
 public:
  // Each name is listed once, in the order first reached.
  static void SceneReached(const std::string& scene);
  static void StepReached(const std::string& step);
  static void DoughAccuracy(float accuracy);
  static void Burnt(bool burnt);
  static void WheelLanded(const std::string& colour);
  // Nothing happened in a kitchen yet.
  static bool empty();
  // {"reached": [...], "steps": [...], "pizzaScore": ..., "burnt": ..., "accuracy"?, "wheel"?}
  static nlohmann::ordered_json Json(float pizzaScore);
  static void Reset();
};

}  // namespace game
