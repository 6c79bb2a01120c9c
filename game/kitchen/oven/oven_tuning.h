#pragma once
// The oven scene's values (content/tuning/ovens.json): how fast the marker swings and how
// wide each oven's orange and green zones are, as fractions of the bar. Better ovens have
// wider zones. A bad value keeps its default and is reported.
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct OvenTuning {
  static constexpr const char* kContentPath = "tuning/ovens.json";
  struct Zones {
    float green = 0.1f;
    float orange = 0.4f;
  };
  float markerSpeed = 3.2f;  // radians per second of the marker's swing
  // By oven type: antique, electric, brick, conveyor, stone.
  std::array<Zones, 5> zones{{{0.08f, 0.3f}, {0.12f, 0.38f}, {0.16f, 0.46f}, {0.2f, 0.54f}, {0.27f, 0.64f}}};

  static const OvenTuning& Get();
  static OvenTuning FromJson(const nlohmann::json& j, std::vector<std::string>* problems);
  static void Reload();
};

}  // namespace game
