#pragma once
// The pizza in the oven: a stretched base with the pizza's toppings, lying where the oven
// bakes it. It turns golden while the oven works and shows how the bake went: charred when
// the marker stopped in red.
#include <vector>

#include "game/data/pizza.h"
#include "game/kitchen/oven/oven.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace game {

class BakingPizza : public platform::Component {
 public:
  // A pizza of `size` across lying flat at `at` (local to parent), toppings in the given order.
  static BakingPizza* Build(const std::vector<Pizza::Ingredient>& ingredients, platform::Transform* parent,
                            const glm::vec3& at, float size);
  // The oven stopped in this zone.
  void Stopped(Oven::Zone zone);
  void Update() override;

  float doneness() const { return doneness_; }
  float charred() const { return charred_; }

 private:
  void Colour();
  platform::Ref<platform::MeshRenderer> base_;
  std::vector<platform::Ref<platform::MeshRenderer>> toppings_;
  float doneness_ = 0.0f;  // 0 raw .. 1 golden
  float charred_ = 0.0f;   // 0 .. 1 burnt
  bool burning_ = false;
};

}  // namespace game
