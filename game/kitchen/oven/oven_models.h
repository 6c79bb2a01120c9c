#pragma once
// The five ovens, from a tired old stove to the best stone oven, and the kitchen they stand
// in, as low-poly meshes built in code. Ovens stand on the counter (y = 0) with their front
// towards -z, centred on x = 0.
#include <memory>

#include "game/kitchen/oven/oven.h"
#include "platform/render/mesh.h"

namespace game::OvenModels {

struct Model {
  std::shared_ptr<platform::Mesh> body;
  std::shared_ptr<platform::Mesh> glow;  // fire or heating elements (drawn unlit); may be empty
  glm::vec3 glowAt{0.0f};
  glm::vec3 pizzaAt{0.0f};  // where the pizza lies while it bakes
  float pizzaSize = 1.6f;   // its diameter there
  glm::vec2 footprint{2.0f, 1.5f};  // half its size on the counter in x and z, for its shadow
};

// Built once per run.
const Model& Get(Oven::Type type);
// The tiled wall and the counter behind and under the oven.
std::shared_ptr<platform::Mesh> Kitchen();

}  // namespace game::OvenModels
