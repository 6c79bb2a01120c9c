/*
 * Turns section props into live scenery: a bird, a windmill, a wind turbine, a water wheel or a
 * patch of grass. Register gives SectionProps one builder per prop type name; each builder
 * receives an object and the prop's data, reads its settings through a PropReader and adds
 * components, meshes and colliders. What is drawn and what collides are separate objects, so the
 * placement numbers here have to agree with the sizes in SceneryModels and with the formulas in
 * the components. Register has to run before a section using these props is built.
 */
#include "game/ride/scenery/scenery_props.h"

#include <cmath>

#include "game/ride/road/section_props.h"
#include "game/ride/scenery/bird.h"
#include "game/ride/scenery/grass_patch.h"
#include "game/ride/scenery/scenery_models.h"
#include "game/ride/scenery/water_wheel.h"
#include "game/ride/scenery/wind_turbine.h"
#include "game/ride/scenery/windmill.h"
#include "game/ride/traffic/prop_catalog.h"
#include "game/ride/traffic/prop_parts.h"
#include "game/ride/traffic/trigger_sender.h"
#include "platform/assets/prefab.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "game/ride/traffic/traffic_sounds.h"

namespace game {
namespace {

using platform::GameObject;
using PropParts::Layer;
using PropParts::Model;
using PropParts::Node;

constexpr float kPi = 3.14159265358979f;
constexpr const char* kGrassTuft = "Grass Tuft";

// Falls back to 'c' when no section is current, so the builder still has a theme to pass on.
char ThemeAt(float x) {
  const SectionTemplate* s = SectionProps::current();
  return s ? s->ThemeAt(x) : 'c';
}

void BuildBird(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  auto species = SceneryModels::SpeciesFor(r.Choice("species"), ThemeAt(prop.position.x));
  glm::vec2 roam = r.Size("roam");
  auto* bird = g.AddComponent<Bird>();
  bird->chanceToAppear = r.Number("chanceToAppear");
  bird->move = r.Bool("move");
  bird->raycastGround = r.Bool("raycastGround");
  bird->roamArea = platform::Bounds(glm::vec3(0.0f), {roam.x, 200.0f, roam.y});
  bird->flutterSound = TrafficSounds::Get("BirdFlutter");
  g.AddComponent<platform::MeshRenderer>(SceneryModels::Bird(species));
  // The wings hinge along the body (its x axis): each hangs in a mount whose forward is the
  // body's x, so a turn about the wing's own forward axis flaps it.
  for (bool left : {true, false}) {
    GameObject* mount = Node(left ? "Left Wing Mount" : "Right Wing Mount", &g.transform(), {0.0f, 0.16f, left ? -0.05f : 0.05f},
                             {0.0f, 90.0f, 0.0f});
    GameObject* wing = Model(left ? "Left Wing" : "Right Wing", &mount->transform(), SceneryModels::Wing(species, left));
    // Wings start hidden because the body mesh is modelled with its wings folded; showing both
    // would give the bird two pairs.
    wing->SetActive(false);
    (left ? bird->leftWing : bird->rightWing) = wing;
  }
  // Raised by 0.01 so the shadow does not lie exactly in the plane the bird stands on.
  bird->shadow = Model("Shadow", &g.transform(), PropParts::Shadow(0.12f, 0.07f, 0.28f), glm::vec3(0.0f, 0.01f, 0.0f),
                       PropParts::ShadowMaterial());
}

void BuildWindmill(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  g.layer = Layer("Obstacle");
  auto* box = g.AddComponent<platform::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {2.0f, 1.9f};
  box->offset = {0.0f, 1.15f};
  auto* mill = g.AddComponent<Windmill>();
  mill->speed = r.Number("speed");
  mill->i = r.Number("phase");
  mill->creak = TrafficSounds::Get("WindmillCreak");
  Model("Windmill Body", &g.transform(), SceneryModels::Windmill());
  // The hub is 5.4 up and a sail 5.0 long, so a sail pointing straight down ends 0.4 above the
  // base, within the trigger's height range.
  mill->blades = Model("Sails", &g.transform(), SceneryModels::Sails(),
                       {0.0f, SceneryModels::kMillHubHeight, SceneryModels::kMillHubZ});
  // Same formula as in Windmill::Update, so the sails already stand at their phase before the
  // first update; phase 0.25 gives 90 degrees.
  mill->blades->transform().SetLocalEulerAngles({360.0f * mill->i, 90.0f, -90.0f});
  box->SetEnabled(Windmill::SailInLane(mill->i));
}

// The blades exist twice: the mesh turns under the nacelle, the triggers turn with the rotor body.
// WindTurbine drives both from the same time and speed, and reads the mesh's mounting angle in
// Start to line them up.
void BuildWindTurbine(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  auto* turbine = g.AddComponent<WindTurbine>();
  turbine->turnSpeed = r.Number("turnSpeed");
  turbine->randomiseSpeed = r.Bool("randomiseSpeed");
  // Blocks and the reach methods measure with this length, so it has to equal the mesh's.
  turbine->bladeLength = SceneryModels::kBladeLength;
  Model("Turbine Tower", &g.transform(), SceneryModels::TurbineTower());
  // The nacelle looks at the road: its frame's x is the world's -z.
  GameObject* nacelle = Node("Nacelle", &g.transform(), {0.0f, SceneryModels::kTurbineHubHeight, SceneryModels::kTurbineHubZ},
                             {0.0f, 90.0f, 0.0f});
  Model("Nacelle Model", &nacelle->transform(), SceneryModels::TurbineNacelle());
  turbine->blades = Model("Blades", &nacelle->transform(), SceneryModels::TurbineBlades());
  // The rotor's body at the hub, in the road's plane, with a trigger along each blade's outer half.
  GameObject* rotor = Node("Rotor", &g.transform(), {0.0f, SceneryModels::kTurbineHubHeight, 0.0f});
  auto* body = rotor->AddComponent<platform::Rigidbody2D>();
  body->SetBodyType(platform::RigidbodyType2D::Kinematic);
  int trigger = Layer("Trigger");
  for (int k = 0; k < 3; ++k) {
    float a = 120.0f * k;
    float rad = a * kPi / 180.0f;
    // The box is 0.65 of the blade long and centred at 0.675, so it covers 0.35 to 1.0 of the
    // length: 0.91 to 2.6 from the hub.
    float along = SceneryModels::kBladeLength * 0.675f;  // the outer two thirds, out to the tip
    // Angle 0 points up and angles grow counter-clockwise, as in WindTurbine::Blocks; blade 1, at
    // 120 degrees, is centred about (-1.52, -0.88) from the hub.
    GameObject* blade = Node("Blade " + std::to_string(k), &rotor->transform(),
                             {-std::sin(rad) * along, std::cos(rad) * along, 0.0f}, {0.0f, 0.0f, a});
    blade->layer = trigger;
    auto* box = blade->AddComponent<platform::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.2f, SceneryModels::kBladeLength * 0.65f};
    // The triggers are on the blade objects but WindTurbine is on g, so each blade needs a sender
    // aimed at g.
    blade->AddComponent<TriggerSender>()->target = &g;
  }
  turbine->rotor = body;
}

void BuildWaterWheel(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  float radius = r.Number("radius");
  // Its paddles come up through the deck by 0.12.
  GameObject* wheel = Model("Wheel", &g.transform(), SceneryModels::WaterWheel(radius), {0.0f, -radius - 0.03f, 0.0f});
  // A sibling of the wheel rather than a child, so the frame stays still while the wheel turns.
  Model("Frame", &g.transform(), SceneryModels::WaterWheelFrame(radius), {0.0f, -radius - 0.03f, 0.0f});
  wheel->layer = Layer("Obstacle");
  // The body belongs on the wheel object itself because WaterWheel::FixedUpdate looks for it
  // there.
  auto* body = wheel->AddComponent<platform::Rigidbody2D>();
  body->SetBodyType(platform::RigidbodyType2D::Kinematic);
  int obstacle = Layer("Obstacle");
  for (int k = 0; k < 10; ++k) {
    // Each box is 0.45 long, so a centre at radius - 0.075 puts its outer end at radius + 0.15,
    // where the drawn paddles end.
    float a = 36.0f * k, rad = a * kPi / 180.0f, at = radius - 0.075f;
    GameObject* paddle = Node("Paddle", &wheel->transform(), {at * std::cos(rad), at * std::sin(rad), 0.0f}, {0.0f, 0.0f, a});
    paddle->layer = obstacle;
    auto* box = paddle->AddComponent<platform::BoxCollider2D>();
    box->size = {0.45f, 0.08f};
    box->friction = 0.8f;
  }
  wheel->AddComponent<WaterWheel>()->rotationSpeed = r.Number("rotationSpeed");
}

void BuildGrassPatch(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  glm::vec2 size = r.Size("size");
  g.transform().SetLocalScale({size.x, 1.0f, size.y});
  auto* patch = g.AddComponent<GrassPatch>();
  patch->grassPrefab = platform::Prefab::Find(kGrassTuft);
  patch->density = r.Integer("density");
  patch->randomisation = r.Number("randomisation");
  // The loop below adjusts the children present after this call, so it has to come second.
  patch->Generate();
  // Tufts keep their own shape under the patch's stretch and stand on the ground beneath them.
  for (platform::Transform* t : g.transform().children()) {
    glm::vec3 p = t->localPosition();
    // Tuft positions are in the patch's stretched space: with size.x = 4, a tuft at local x 0.5
    // stands 2 units along the road from the patch's origin.
    float x = prop.position.x + p.x * size.x;
    // The patch's y scale is 1, so the height difference serves as a local height unchanged.
    p.y = PropParts::RoadHeightAt(g, x) - prop.position.y;
    t->SetLocalPosition(p);
    t->SetLocalScale({1.0f / size.x, platform::Random::Range(0.8f, 1.25f), 1.0f / size.y});
    t->SetLocalEulerAngles({0.0f, platform::Random::Range(0.0f, 360.0f), 0.0f});
  }
}

}  // namespace

void SceneryProps::Register() {
  // Keeps a repeated call from registering the template again. BuildGrassPatch looks the tuft up
  // by this same name.
  if (!platform::Prefab::Find(kGrassTuft))
    platform::Prefab::Register(kGrassTuft, [] {
      GameObject* g = GameObject::Create(kGrassTuft);
      g->AddComponent<platform::MeshRenderer>(SceneryModels::GrassTuft());
      return g;
    });
  SectionProps::Register("Bird", BuildBird);
  SectionProps::Register("Windmill", BuildWindmill);
  SectionProps::Register("WindTurbine", BuildWindTurbine);
  SectionProps::Register("WaterWheel", BuildWaterWheel);
  SectionProps::Register("GrassPatch", BuildGrassPatch);
}

}  // namespace game
