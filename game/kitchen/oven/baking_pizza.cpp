/*
 * Builds a pizza from a tilted base and stacked topping meshes, then tints it as it bakes. Update
 * raises the doneness while the oven works, Stopped applies the zone's result, and Colour turns
 * doneness and charring into material colours. The baking state is read from Oven::instance, so
 * without an oven the pizza does not brown by itself.
 */
#include "game/kitchen/oven/baking_pizza.h"

#include <algorithm>
#include <array>

#include "game/kitchen/look/kitchen_models.h"
#include "game/kitchen/look/kitchen_stage.h"
#include "platform/core/core.h"

namespace game {

BakingPizza* BakingPizza::Build(const std::vector<Pizza::Ingredient>& ingredients, platform::Transform* parent,
                                const glm::vec3& at, float size) {
  static auto baseMesh = KitchenModels::PizzaBase();
  static std::array<std::shared_ptr<platform::Mesh>, 6> layers;
  platform::GameObject* pizza = platform::GameObject::Create("Baking Pizza", parent);
  pizza->transform().SetLocalPosition(at);
  // The kitchen's pizza meshes rise towards -z; tip them over to lie on the oven floor.
  pizza->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  pizza->transform().SetLocalScale({size, size, size * 0.5f});
  auto* baking = pizza->AddComponent<BakingPizza>();
  // Each part gets a new material because Colour writes the tint into it; a shared one would
  // recolour other pizzas too.
  platform::GameObject* base =
      KitchenStage::Model("Base", &pizza->transform(), baseMesh, std::make_shared<platform::Material>("Lit"));
  baking->base_ = base->GetComponent<platform::MeshRenderer>();
  // Sauce and cheese first, then the toppings, each a little above the last.
  std::vector<Pizza::Ingredient> ordered;
  // Tomato and cheese go in once however often they are listed, so {ham, cheese, tomato} stacks as
  // tomato, cheese, ham.
  for (Pizza::Ingredient first : {Pizza::Ingredient::tomato, Pizza::Ingredient::cheese})
    if (std::find(ingredients.begin(), ingredients.end(), first) != ingredients.end()) ordered.push_back(first);
  for (Pizza::Ingredient i : ingredients)
    if (i != Pizza::Ingredient::tomato && i != Pizza::Ingredient::cheese) ordered.push_back(i);
  float z = -KitchenModels::DoughHeight(1.0f) - 0.02f;
  for (Pizza::Ingredient i : ordered) {
    auto& m = layers[static_cast<size_t>(i)];
    if (!m) m = KitchenModels::ToppingLayer(i);
    platform::GameObject* g = KitchenStage::Model("Topping", &pizza->transform(), m, std::make_shared<platform::Material>("Lit"));
    g->transform().SetLocalPosition({0.0f, 0.0f, z});
    // After the tilt local -z points up, so each layer sits higher and does not flicker against
    // the one below.
    z -= 0.004f;
    baking->toppings_.push_back(g->GetComponent<platform::MeshRenderer>());
  }
  baking->Colour();
  return baking;
}

// Taking the maximum keeps an orange stop from making the pizza paler: one already at 0.85 stays
// there.
void BakingPizza::Stopped(Oven::Zone zone) {
  if (zone == Oven::Zone::red) burning_ = true;
  else doneness_ = std::max(doneness_, zone == Oven::Zone::green ? 1.0f : 0.8f);
}

void BakingPizza::Update() {
  const float dt = platform::Time::deltaTime();
  Oven* oven = Oven::instance.get();
  bool baking = oven && (oven->state == Oven::State::cooking || oven->state == Oven::State::quickOven);
  // Browning from raw reaches the 0.85 cap in about 2.55 seconds, leaving a green stop room to
  // lift it to 1. The cap would pull that 1 back down, so Stopped must come after the oven has
  // left its baking states, as it does in Oven::Stop.
  if (baking) doneness_ = std::min(doneness_ + dt / 3.0f, 0.85f);
  if (burning_) charred_ = std::min(charred_ + dt / 0.6f, 1.0f);
  Colour();
}

void BakingPizza::Colour() {
  const glm::vec4 golden{0.98f, 0.8f, 0.6f, 1.0f}, charred{0.34f, 0.24f, 0.2f, 1.0f};
  glm::vec4 c = glm::mix(glm::vec4(1.0f), golden, doneness_);
  c = glm::mix(c, charred, charred_);
  if (base_)
    if (auto* m = base_->material()) m->color = c;
  // Toppings ignore doneness and darken only with charring.
  glm::vec4 t = glm::mix(glm::vec4(1.0f), glm::vec4(0.45f, 0.36f, 0.32f, 1.0f), charred_);
  for (auto& r : toppings_)
    if (r)
      if (auto* m = r->material()) m->color = t;
}

}  // namespace game
