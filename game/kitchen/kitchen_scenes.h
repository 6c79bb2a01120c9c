#pragma once
// The kitchen's scenes: "PizzaPrep" (the hand-made VIP pizza), "Oven" (its timing bake),
// "OvenQuick" (an ordinary order's quick oven and prize wheel) and the staged
// "AngryPizzaPrep". All of them go on to the ride ("Game").
#include <string>

namespace game {

inline constexpr const char* kPizzaPrepScene = "PizzaPrep";
inline constexpr const char* kOvenScene = "Oven";
inline constexpr const char* kOvenQuickScene = "OvenQuick";
inline constexpr const char* kAngryPizzaPrepScene = "AngryPizzaPrep";

// Registers the kitchen's scenes with the scene manager.
void RegisterKitchenScenes();

class KitchenScenes {
 public:
  static constexpr const char* kNoOrderMessage = "There is no order to bake. Let's head back.";
  // True when there is an order to bake. Otherwise queues the one-button message whose
  // button leads back to the first scene, and returns false: the scene then does nothing.
  static bool HaveOrderOrLeave();
  // The scene a command-line kitchen run begins in: "PizzaPrep" for "vip", "OvenQuick" for
  // "quick"; empty for anything else.
  static std::string SceneFor(const std::string& kind);
};

}  // namespace game
