// The staged scene "AngryPizzaPrep": a stretched base in the middle of the counter, plates
// of tomato, cheese and meat around it, and the customer's speech bubbles above.
#include "game/kitchen/dough/angry_pizza_prep_scene.h"

#include <string>

#include "game/kitchen/dough/angry_pizza_prep.h"
#include "game/kitchen/look/kitchen_models.h"
#include "game/kitchen/look/kitchen_sprites.h"
#include "game/kitchen/look/kitchen_stage.h"
#include "platform/core/core.h"

namespace game {

using platform::GameObject;
namespace Stage = KitchenStage;

namespace {

// The number of H presses that add meat, since the component stops at the end of the list filled
// from this.
constexpr int kMeatSteps = 10;
// Matches the width PizzaPrep gives a dough of flatness 1: 3 + 5.5 * 1 = 8.5.
constexpr float kPizzaSize = 8.5f;

// A plate with its contents at `at`; returns the contents' renderer.
platform::MeshRenderer* PlateAt(const std::string& name, const glm::vec3& at, std::shared_ptr<platform::Mesh> contents) {
  // Static, so the three plates share one dish mesh that is made on the first call.
  static auto plate = KitchenModels::Plate();
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(at);
  Stage::SoftShadow("Shadow", &g->transform(), {2.4f, 2.4f}, 0.55f)->transform().SetLocalPosition({0.55f, -0.75f, -0.005f});
  Stage::Model("Dish", &g->transform(), plate);
  return Stage::Model("Contents", &g->transform(), std::move(contents))->GetComponent<platform::MeshRenderer>();
}

}  // namespace

void BuildAngryPizzaPrepScene() {
  KitchenSprites::EnsureRegistered();
  Stage::CounterLight();
  Stage::CounterCamera(16.2f);
  Stage::Counter();
  GameObject* root = GameObject::Create("Angry Pizza Prep");
  auto* angry = root->AddComponent<AngryPizzaPrep>();

  // Kept between visits to the scene, like the dish mesh in PlateAt.
  static auto base = KitchenModels::PizzaBase();
  GameObject* pizza = GameObject::Create("Pizza");
  pizza->transform().SetLocalScale({kPizzaSize, kPizzaSize, 1.0f});
  Stage::Model("Base", &pizza->transform(), base);
  GameObject* shadow = Stage::SoftShadow("Pizza Shadow", nullptr, glm::vec2(0.6f * kPizzaSize), 0.4f);
  shadow->transform().SetPosition({0.6f, -0.8f, -0.004f});
  // Negative z is up from the counter here. The layers start 0.02 above the dough, and each later
  // one sits another 0.004 higher, so that cheese covers tomato and meat covers cheese.
  float top = -KitchenModels::DoughHeight(1.0f) - 0.02f;
  auto layer = [&](const char* name, std::shared_ptr<platform::Mesh> mesh, float z) {
    GameObject* g = Stage::Model(name, &pizza->transform(), std::move(mesh));
    g->transform().SetLocalPosition({0.0f, 0.0f, top + z});
    // Hidden until its key is pressed; AngryPizzaPrep activates the object through the renderer
    // returned here.
    g->SetActive(false);
    return g->GetComponent<platform::MeshRenderer>();
  };
  angry->tomatoPizza = layer("Tomato", KitchenModels::ToppingLayer(Pizza::Ingredient::tomato), 0.0f);
  angry->cheesePizza = layer("Cheese", KitchenModels::ToppingLayer(Pizza::Ingredient::cheese), -0.004f);
  angry->meatPizza = layer("Meat", KitchenModels::MeatLayer(1), -0.008f);
  // Entry 0 is the same step the meat layer was built with, so the first press only has to reveal
  // it.
  for (int k = 1; k <= kMeatSteps; ++k) angry->meatSprites.push_back(KitchenModels::MeatLayer(k));

  angry->tomatoPlate = PlateAt("Tomato Plate", {-5.6f, -9.2f, 0.0f}, KitchenModels::PlateContents(Pizza::Ingredient::tomato));
  angry->cheesePlate = PlateAt("Cheese Plate", {0.0f, -10.6f, 0.0f}, KitchenModels::PlateContents(Pizza::Ingredient::cheese));
  // The returned renderer is dropped because the ham plate stays full however often H is pressed.
  PlateAt("Ham Plate", {5.6f, -9.2f, 0.0f}, KitchenModels::PlateContents(Pizza::Ingredient::ham));
  // One mesh serves both plates, as it only replaces their contents.
  angry->emptyPlate = KitchenModels::EmptyPlate();

  // The order of the names is the order of the talk. Five bubbles fit the first one plus the four
  // changes at 1, 3, 5 and 9 helpings. A bubble missing from the HUD is skipped, and without a HUD
  // the list stays empty, which the component accepts.
  if (GameObject* hud = Stage::Hud("AngryPizzaPrepHud"))
    for (int k = 0; k < 5; ++k)
      if (GameObject* b = Stage::Find(hud, "Bubble" + std::to_string(k))) angry->bubbles.push_back(b);
}

}  // namespace game
