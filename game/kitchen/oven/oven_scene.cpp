// The scenes "Oven" and "OvenQuick": the oven the player has bought standing on the counter
// in front of a tiled wall, the pizza baking in it, and each kitchen's display.
#include "game/kitchen/oven/oven_scene.h"

#include <algorithm>

#include "game/autoplay/auto_finger.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/dough/pizza_prep.h"
#include "game/kitchen/look/kitchen_models.h"
#include "game/kitchen/look/kitchen_sprites.h"
#include "game/kitchen/look/kitchen_stage.h"
#include "game/kitchen/oven/baking_pizza.h"
#include "game/kitchen/oven/oven.h"
#include "game/kitchen/oven/oven_autoplay.h"
#include "game/kitchen/oven/oven_models.h"
#include "game/kitchen/oven/oven_quick.h"
#include "game/kitchen/oven/oven_tuning.h"
#include "game/kitchen/oven/pizza_bar.h"
#include "game/ride/controller/ride_hud_sprites.h"
#include "platform/core/core.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "zenn/aspect.h"
#include "zenn/resources_cache.h"

namespace game {

using platform::GameObject;
namespace Stage = KitchenStage;

namespace {

Oven::Type OvenBought() {
  return static_cast<Oven::Type>(std::clamp(SaveData::profile().ovenItemsPurchased, 0, 4));
}

struct OvenStage {
  GameObject* picture = nullptr;
  BakingPizza* pizza = nullptr;
};

// The kitchen, the oven and the pizza in it.
OvenStage BuildStage(const std::vector<Pizza::Ingredient>& ingredients) {
  KitchenSprites::EnsureRegistered();
  RideHudSprites::EnsureRegistered();
  Stage::OvenLight();
  // Wide enough for the biggest oven on a tall phone; the view is set a little below the
  // oven so the display at the top has the wall behind it.
  float size = Zenn::Aspect::LerpPortraitPhone(7.6f, 9.3f, false);
  const glm::vec3 lookAt(0.0f, 1.8f, 0.0f);
  Stage::OvenCamera(lookAt + glm::vec3(-5.0f, 5.9f, -24.0f), lookAt, size);
  static auto kitchen = OvenModels::Kitchen();
  Stage::Model("Kitchen", nullptr, kitchen);

  const OvenModels::Model& model = OvenModels::Get(OvenBought());
  OvenStage s;
  // A contact shadow round the oven's feet, a little towards the right where the light sends it.
  GameObject* shadowObj = Stage::SoftShadow("Oven Shadow", nullptr, model.footprint * glm::vec2(1.35f, 1.5f), 0.55f);
  shadowObj->transform().SetPosition({0.45f, 0.02f, 0.9f});
  shadowObj->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  s.picture = Stage::Model("Oven Picture", nullptr, model.body);
  s.picture->transform().SetPosition({0.0f, 0.0f, 0.8f});
  if (model.glow) {
    GameObject* glow = Stage::Model("Glow", &s.picture->transform(), model.glow, Stage::Glowing());
    glow->transform().SetLocalPosition(model.glowAt);
    glow->AddComponent<Stage::Flicker>()->amount = 0.08f;
  }
  s.pizza = BakingPizza::Build(ingredients, &s.picture->transform(), model.pizzaAt, model.pizzaSize);
  return s;
}

// The oven component with every oven's layout (its picture and zones) and its sounds.
Oven* AddOven(GameObject* root, const OvenStage& s) {
  auto* oven = root->AddComponent<Oven>();
  const OvenTuning& tuning = OvenTuning::Get();
  for (int k = 0; k < 5; ++k) {
    Oven::OvenLayout l;
    l.type = static_cast<Oven::Type>(k);
    l.sprite = OvenModels::Get(l.type).body;
    l.green = tuning.zones[static_cast<size_t>(k)].green;
    l.orange = tuning.zones[static_cast<size_t>(k)].orange;
    oven->ovenLayouts.push_back(l);
  }
  oven->speed = tuning.markerSpeed;
  oven->oven = s.picture;
  oven->landOnGreen = Zenn::ResourcesCache::LoadAudioClip("LandOnGreen");
  oven->landOnOrange = Zenn::ResourcesCache::LoadAudioClip("LandOnOrange");
  platform::Ref<BakingPizza> pizza(s.pizza);
  oven->onStopped = [pizza](Oven::Zone zone) {
    if (pizza) pizza->Stopped(zone);
  };
  return oven;
}

void AddPizzaBar(GameObject* hud) {
  if (GameObject* bar = Stage::Find(hud, "PizzaBar")) {
    auto* b = bar->AddComponent<PizzaBar>();
    b->fill = Stage::Part<platform::Image>(hud, "PizzaBar/Fill");
    b->marker = Stage::Part<platform::Image>(hud, "PizzaBar/Marker");
  }
}

std::vector<Pizza::Ingredient> FirstPizzaOfTheOrder() {
  if (!Orders::currentOrder || Orders::currentOrder->pizzaTypes.empty())
    return Pizza::GetInfo(Pizza::Type::margherita).ingredients;
  return Pizza::GetInfo(Orders::currentOrder->pizzaTypes.front()).ingredients;
}

}  // namespace

void BuildOvenScene() {
  // The hand-made pizza comes from the dough counter.
  OvenStage s = BuildStage(PizzaPrep::pizzaInfo.ingredients);
  GameObject* root = GameObject::Create("Oven");
  Oven* oven = AddOven(root, s);
  oven->state = Oven::State::cooking;
  if (GameObject* hud = Stage::Hud("OvenHud")) {
    oven->red = Stage::Part<platform::Image>(hud, "ZoneBar/Red");
    oven->orange = Stage::Part<platform::Image>(hud, "ZoneBar/Orange");
    oven->green = Stage::Part<platform::Image>(hud, "ZoneBar/Green");
    oven->marker = Stage::Part<platform::Image>(hud, "ZoneBar/Marker");
    AddPizzaBar(hud);
  }
  if (AutoFinger::active()) root->AddComponent<OvenAutoplay>();
}

void BuildOvenQuickScene() {
  OvenStage s = BuildStage(FirstPizzaOfTheOrder());
  GameObject* root = GameObject::Create("Oven Quick");
  Oven* oven = AddOven(root, s);
  // The quick oven stands still until the player starts it.
  oven->state = Oven::State::finished;
  oven->strength = 0.0f;
  auto* quick = root->AddComponent<OvenQuick>();
  if (GameObject* hud = Stage::Hud("OvenQuickHud")) {
    quick->receiptContainer = Stage::Part<platform::RectTransform>(hud, "Ticket");
    quick->orderNumber = Stage::Part<platform::Text>(hud, "Ticket/Header/OrderNumber");
    quick->cookButtonContainer = Stage::Part<platform::RectTransform>(hud, "CookButton");
    quick->cookingBg = Stage::Part<platform::Image>(hud, "CookingBg");
    quick->cookingSpinner = Stage::Part<platform::Image>(hud, "CookingSpinner");
    quick->cookingText = Stage::Part<platform::Text>(hud, "CookingText");
    AddPizzaBar(hud);
  }
  if (AutoFinger::active()) root->AddComponent<OvenAutoplay>();
}

}  // namespace game
