// The ride scene "Game": the camera rig with the ride controller, the look of the world, the
// level builder, the bike with its trailers, the heads-up display and the customer's section
// prop. The order is Orders::currentOrder; a crash or the restart button loads this scene
// again for the same order, and the level builder finds its templates already loaded.
#include <string>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/rewards/progress_bubbles.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/bike_rig.h"
#include "game/ride/people/customer.h"
#include "game/ride/traffic/traffic_props.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/controller/game_scene.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/road/level_section.h"
#include "game/ride/controller/ride_camera_tuning.h"
#include "game/ride/controller/ride_hud_sprites.h"
#include "game/ride/controller/ride_keys.h"
#include "game/ride/controller/ride_view.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/services/camera_shake.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "zenn/transition.h"

namespace game {
namespace {

using platform::Debug;
using platform::GameObject;
using platform::Transform;

int g_ridesStarted = 0;

std::string Describe(const SaveData::Order* order) {
  if (!order) return "no order";
  std::string ids = "s0";
  for (auto& id : order->levelPieceIds) ids += "," + id;
  return "order " + std::to_string(order->orderId) + " (" + ids + ", " + std::to_string(order->pizzaCount()) +
         " pizzas, customer " + std::to_string(order->customerId) + ")";
}

template <typename T>
T* Part(GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  Transform* t = root->transform().Find(path);
  if (!t) {
    Debug::LogError("Error - the ride display has no part \"" + path + "\"");
    return nullptr;
  }
  return t->gameObject()->GetComponent<T>();
}

void LookOfTheWorld() {
  auto& look = platform::RenderSettings::Get();
  look = platform::RenderSettings{};
  // A bright, clean day: the far scenery fades into the white sky.
  look.lightIntensity = 0.62f;
  look.ambientSky = {0.62f, 0.66f, 0.72f};
  look.ambientGround = {0.44f, 0.40f, 0.38f};
  look.fog = true;
  look.fogColor = {1.0f, 1.0f, 1.0f};
  look.fogStart = 55.0f;
  look.fogEnd = 150.0f;
}

GameController* BuildRig(const RideCameraTuning& tuning) {
  GameObject* rig = GameObject::Create("Camera Rig");
  rig->transform().SetPosition(tuning.offset);
  rig->AddComponent<platform::CameraShaker>();
  GameObject* camObj = GameObject::Create("Main Camera", &rig->transform());
  camObj->tag = "MainCamera";
  // Looking back along the rig's offset, at what the rig frames.
  camObj->transform().SetLocalRotation(
      glm::quatLookAtLH(glm::normalize(-tuning.offset), glm::vec3(0.0f, 1.0f, 0.0f)));
  auto* cam = camObj->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = tuning.startZoom;
  cam->nearClipPlane = tuning.nearClip;
  cam->farClipPlane = tuning.farClip;
  cam->backgroundColor = {1, 1, 1, 1};
  auto* controller = rig->AddComponent<GameController>();
  controller->cam = cam;
  return controller;
}

// The display: its parts go to the controller, its buttons to the controller's handlers.
GameObject* BuildHud(GameController* controller) {
  RideHudSprites::EnsureRegistered();
  GameObject* hud = platform::UiTemplate::Instantiate("GameHud");
  if (!hud) return nullptr;
  auto& ui = controller->ui;
  ui.distanceRemaining = Part<platform::Text>(hud, "Bar/Distance/Value");
  ui.pizzas = Part<platform::Text>(hud, "Bar/Pizzas/Count");
  ui.heat = Part<platform::Text>(hud, "Bar/Heat/Value");
  ui.pizzaIcon = Part<platform::Image>(hud, "Bar/Pizzas/Icon");
  ui.pizzaSprites = RideHudSprites::PizzaSprites();
  ui.bar = Part<platform::RectTransform>(hud, "Bar");
  ui.sideBar = Part<platform::RectTransform>(hud, "SideBar");
  if (Transform* t = hud->transform().Find("Instructions")) controller->instructions = t->gameObject();
  controller->brakeInstructions = Part<platform::Text>(hud, "BrakeHint/Text");
  controller->brakeInstructionsBg = Part<platform::Image>(hud, "BrakeHint");
  platform::Ref<GameController> c(controller);
  if (auto* b = Part<platform::Button>(hud, "SideBar/SettingsButton"))
    b->onClick.AddListener([c] {
      if (c) c->SettingsButton();
    });
  if (auto* b = Part<platform::Button>(hud, "SideBar/RestartButton"))
    b->onClick.AddListener([c] {
      if (c) c->RestartButton();
    });
  hud->AddComponent<RideKeys>()->controller = c;
  return hud;
}

// The canvas the receipt's progress bar lives on; it stays off until the receipt shows it.
GameObject* BuildProgressCanvas() {
  GameObject* g = GameObject::Create("Progress Canvas");
  g->AddComponent<platform::Canvas>()->sortingOrder = 20;
  g->SetActive(false);
  ProgressBubbles::Build(g);
  return g;
}

// Puts the bike on the start line once the road's first section is down: the start line is
// part of that section, and the bike would wait for the road anyway.
class RideStart : public platform::Component {
 public:
  platform::Ref<GameController> controller;

  void Update() override {
    LevelBuilder* builder = LevelBuilder::instance;
    if (!builder || !builder->firstSectionLoaded()) return;
    glm::vec3 at = LevelBuilder::kFirstSectionPosition;
    if (GameObject* first = builder->sections.front().gameObject.get()) {
      auto* section = first->GetComponent<LevelSection>();
      if (section && section->startLine) at = section->startLine->transform().position();
      else Debug::LogError("Error - the ride's first section has no start line; the bike starts at its origin");
    }
    BikeRig::Build(at);
    if (controller) controller->SnapCamera();
    Debug::Log("Game - the bike is on the start line at x " + std::to_string(at.x));
    GameObject::Destroy(this);
  }
};

void BuildGameScene() {
  ++g_ridesStarted;
  const RideCameraTuning& tuning = RideCameraTuning::Get();
  Debug::Log("Game - ride " + std::to_string(g_ridesStarted) + " of " + Describe(Orders::currentOrder.get()));
  BikeRig::PrefetchSounds();  // rendered while the rest of the scene is built
  RegisterRideProps();  // the customer, the traffic and the scenery
  LookOfTheWorld();

  GameController* controller = BuildRig(tuning);
  GameObject* hud = BuildHud(controller);
  controller->progressCanvas = BuildProgressCanvas();

  GameObject* builderObj = GameObject::Create("Level Builder");
  auto* builder = builderObj->AddComponent<LevelBuilder>();
  builder->canvas = hud;
  builder->riderPosition = [] { return RideView::current().riderPosition(); };

  // A crash rides the same order again from the start (its sections are loaded by now).
  Bike::reloadRide = [] { Zenn::Transition::ToScene(platform::SceneManager::activeSceneName()); };
  builderObj->AddComponent<RideStart>()->controller = controller;
}

}  // namespace

int RidesStarted() { return g_ridesStarted; }

void RegisterGameScene() { platform::SceneManager::Register(kGameScene, BuildGameScene); }

}  // namespace game
