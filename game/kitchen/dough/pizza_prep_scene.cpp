// The scene "PizzaPrep": the camera looking down at the counter, the dough with its guide
// ring, the topping layers, six ingredient plates (with their number keys), the hint hands,
// the instruction panel, the pizza-score bar and the kitchen music.
#include "game/kitchen/dough/pizza_prep_scene.h"

#include <array>

#include "game/autoplay/auto_finger.h"
#include "game/kitchen/dough/dough_autoplay.h"
#include "game/kitchen/dough/pizza_prep.h"
#include "game/kitchen/dough/plate_key_labels.h"
#include "game/kitchen/look/kitchen_models.h"
#include "game/kitchen/look/kitchen_sprites.h"
#include "game/kitchen/look/kitchen_stage.h"
#include "game/kitchen/oven/pizza_bar.h"
#include "game/ride/controller/ride_hud_sprites.h"
#include "platform/core/core.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zenn/resources_cache.h"

namespace game {

using platform::GameObject;
using platform::Ref;
namespace Stage = KitchenStage;

namespace {

// BuildPlates walks this list from front to back, so an index here is also the index in
// prep.plates. The layer order in BuildDough is a different one, with tomato sauce before cheese.
constexpr std::array<Pizza::Ingredient, 6> kUnlockOrder{Pizza::Ingredient::cheese,   Pizza::Ingredient::tomato,
                                                        Pizza::Ingredient::pepperoni, Pizza::Ingredient::mushroom,
                                                        Pizza::Ingredient::ham,       Pizza::Ingredient::pepper};

const char* IngredientName(Pizza::Ingredient i) {
  switch (i) {
    case Pizza::Ingredient::cheese: return "Cheese";
    case Pizza::Ingredient::tomato: return "Tomato";
    case Pizza::Ingredient::pepperoni: return "Pepperoni";
    case Pizza::Ingredient::mushroom: return "Mushroom";
    case Pizza::Ingredient::ham: return "Ham";
    case Pizza::Ingredient::pepper: return "Pepper";
  }
  return "Ingredient";
}

// The sound of each ingredient landing on the pizza.
Zenn::SFX::Clip IngredientSound(Pizza::Ingredient i) {
  switch (i) {
    case Pizza::Ingredient::cheese: return {Zenn::ResourcesCache::LoadAudioClip("Sprinkle"), 1.0f, 1.0f};
    case Pizza::Ingredient::tomato: return {Zenn::ResourcesCache::LoadAudioClip("Splat"), 1.0f, 1.0f};
    case Pizza::Ingredient::pepperoni: return {Zenn::ResourcesCache::LoadAudioClip("Plop"), 1.0f, 1.0f};
    // Pepperoni, mushroom and ham share the Plop clip and differ only in the last number: 1.0, 1.2
    // and 0.85.
    case Pizza::Ingredient::mushroom: return {Zenn::ResourcesCache::LoadAudioClip("Plop"), 1.0f, 1.2f};
    case Pizza::Ingredient::ham: return {Zenn::ResourcesCache::LoadAudioClip("Plop"), 1.0f, 0.85f};
    case Pizza::Ingredient::pepper: return {Zenn::ResourcesCache::LoadAudioClip("Sprinkle"), 1.0f, 1.3f};
  }
  return {};
}

// Appends one record per ingredient to prep.plates, so it must run just once for a PizzaPrep or
// the plates would double. Positions on the counter are not set here.
void BuildPlates(PizzaPrep& prep) {
  // Static, so the dish mesh is made on the first build and shared by all six plates and by later
  // builds of the scene.
  static auto plateMesh = KitchenModels::Plate();
  GameObject* holder = GameObject::Create("Plates");
  for (Pizza::Ingredient i : kUnlockOrder) {
    GameObject* plate = GameObject::Create(std::string("Plate ") + IngredientName(i), &holder->transform());
    GameObject* shadow = Stage::SoftShadow("Shadow", &plate->transform(), {2.4f, 2.4f}, 0.55f);
    shadow->transform().SetLocalPosition({0.55f, -0.75f, -0.005f});
    Stage::Model("Dish", &plate->transform(), plateMesh);
    // Each plate's contents get a material of their own, for the red flash of a wrong tap.
    GameObject* contents = Stage::Model("Contents", &plate->transform(), KitchenModels::PlateContents(i),
                                        std::make_shared<platform::Material>("Lit"));
    GameObject* badgeObj = GameObject::Create("Badge", &plate->transform());
    badgeObj->transform().SetLocalPosition({1.5f, 1.5f, -1.2f});
    badgeObj->transform().SetLocalScale(glm::vec3(1.7f));
    auto* badge = badgeObj->AddComponent<platform::SpriteRenderer>();
    badge->sprite = KitchenSprites::Badge(i);
    badge->sortingOrder = 4;

    PizzaPrep::Plate record;
    record.ingredient = i;
    record.gameObject = plate;
    record.badge = badge;
    record.contents = contents->GetComponent<platform::MeshRenderer>();
    record.addedIcon = KitchenSprites::UsedBadge();
    record.soundEffect = IngredientSound(i);
    prep.plates.push_back(record);
  }
}

void BuildDough(PizzaPrep& prep) {
  GameObject* dough = GameObject::Create("Dough");
  // A new mesh for each scene, not a static one like the plate's, because ShapeDough writes the
  // shape into it. It starts at flatness 0, the value doughFlatness starts with.
  auto mesh = std::make_shared<platform::Mesh>();
  KitchenModels::ShapeDough(*mesh, 0.0f);
  GameObject* look = Stage::Model("Dough Look", &dough->transform(), mesh);
  prep.dough = dough;
  prep.doughLook = look;

  // No parent is given, so the shadow does not inherit the dough's turning or scale; ShadowOf gets
  // the dough as its target instead.
  GameObject* shadow = Stage::SoftShadow("Dough Shadow", nullptr, {1.0f, 1.0f}, 0.5f);
  auto* follow = shadow->AddComponent<Stage::ShadowOf>();
  follow->target = dough;
  follow->offset = {0.6f, -0.8f, -0.004f};
  follow->sizePerScale = 1.2f / Stage::SoftShadowSize();  // a little wider than the dough

  // Not a child of the dough: moving or scaling the dough does not carry the toppings along, so
  // pizzaTop has to be posed as well.
  GameObject* top = GameObject::Create("Toppings");
  prep.pizzaTop = top;
  // Sauce first, then cheese, then the toppings, each a little nearer the camera.
  const Pizza::Ingredient layers[] = {Pizza::Ingredient::tomato,   Pizza::Ingredient::cheese, Pizza::Ingredient::pepperoni,
                                      Pizza::Ingredient::mushroom, Pizza::Ingredient::ham,    Pizza::Ingredient::pepper};
  // Indexed by the enum's value, not by layer position, so the enumerators must stay within 0 to 5
  // or the index leaves the array. Each mesh is made on first use and reused when the scene is
  // built again.
  static std::array<std::shared_ptr<platform::Mesh>, 6> layerMeshes;
  float z = 0.0f;
  for (Pizza::Ingredient i : layers) {
    auto& m = layerMeshes[static_cast<size_t>(i)];
    if (!m) m = KitchenModels::ToppingLayer(i);
    GameObject* g = Stage::Model(std::string("Topping ") + IngredientName(i), &top->transform(), m);
    g->transform().SetLocalPosition({0.0f, 0.0f, z});
    // Keeps the layers from sharing one plane: tomato lies at 0, cheese at -0.004, pepperoni at
    // -0.008, and so on to pepper at -0.02.
    z -= 0.004f;
    g->SetActive(false);
    prep.toppings.push_back({g, i});
  }

  GameObject* ring = GameObject::Create("Guideline");
  ring->transform().SetPosition({0.0f, 0.0f, -6.0f});
  auto* sprite = ring->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = KitchenSprites::GuideRing(8.5f);  // the dough's size at flatness 1
  sprite->sortingOrder = 5;
  prep.guideline = sprite;
}

// Finds the HUD's parts by path, so these strings must match the names in the HUD. Without a HUD
// it returns early and the prep's HUD references stay empty.
void BuildHud(PizzaPrep& prep) {
  GameObject* hud = Stage::Hud("PizzaPrepHud");
  if (!hud) return;
  prep.instructions = Stage::Part<platform::Text>(hud, "Instructions/Text");
  prep.instructionsBg = Stage::Part<platform::Image>(hud, "Instructions/Backing");
  prep.blur = Stage::Part<platform::Image>(hud, "Instructions/Blur");
  prep.hand = Stage::Find(hud, "Hand");
  prep.handTap = Stage::Find(hud, "HandTap");
  if (GameObject* bar = Stage::Find(hud, "PizzaBar")) {
    auto* b = bar->AddComponent<PizzaBar>();
    b->fill = Stage::Part<platform::Image>(hud, "PizzaBar/Fill");
    b->marker = Stage::Part<platform::Image>(hud, "PizzaBar/Marker");
  }
}

}  // namespace

// The order matters: sprites are registered before the builders ask for badges and the guide ring,
// PizzaPrep exists before the builders fill it, and the key labels come after the plates because
// they count prep.plates; with an empty list none would be made.
void BuildPizzaPrepScene() {
  KitchenSprites::EnsureRegistered();
  RideHudSprites::EnsureRegistered();
  Stage::CounterLight();
  Stage::CounterCamera(PizzaPrep::kStartCamSize, 1.6f);
  Stage::Counter();

  GameObject* root = GameObject::Create("Pizza Prep");
  auto* prep = root->AddComponent<PizzaPrep>();
  BuildDough(*prep);
  BuildPlates(*prep);
  BuildHud(*prep);
  PlateKeyLabels::Build(*prep);
  prep->emptyPlate = KitchenModels::EmptyPlate();
  prep->wrongIngredient = Zenn::ResourcesCache::LoadAudioClip("WrongIngredient");

  GameObject* music = GameObject::Create("Kitchen Music");
  music->tag = "Music";
  auto* source = music->AddComponent<platform::AudioSource>();
  source->clip = Zenn::ResourcesCache::LoadAudioClip("KitchenMusic");
  // Starting the music is left to PizzaPrep, which has the dontPlayMusic flag; with playOnAwake
  // on, the clip would start whatever the flag says.
  source->playOnAwake = false;
  source->loop = true;
  prep->music = source;

  if (AutoFinger::active()) root->AddComponent<DoughAutoplay>();
}

}  // namespace game
