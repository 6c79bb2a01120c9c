#pragma once
// The section prop builders of the scenery: "Bird", "Windmill", "WindTurbine", "WaterWheel"
// and "GrassPatch" (and the grass tuft template "Grass Tuft").
namespace game {

class SceneryProps {
 public:
  static void Register();  // idempotent
};

}  // namespace game
