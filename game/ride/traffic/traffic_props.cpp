/*
 * Turns the props of a section template into live objects, with one builder for each prop name.
 * Registration hands the builders to SectionProps under those names. A builder receives an object
 * and the prop's data, reads its fields through a PropReader, adds components and 2D colliders,
 * and hangs the models below. It also sets the links between the parts, such as the train its
 * crossing lights follow or the renderers a boost pad uses. Vehicle templates must be registered
 * before a builder asks for a vehicle, and sounds come from the cache in TrafficSounds.
 */
#include "game/ride/traffic/traffic_props.h"

#include <cmath>

#include "game/ride/people/customer.h"
#include "game/ride/road/section_props.h"
#include "game/ride/scenery/scenery_props.h"
#include "game/ride/traffic/boost.h"
#include "game/ride/traffic/camera_area.h"
#include "game/ride/traffic/car.h"
#include "game/ride/traffic/car_roundabout.h"
#include "game/ride/traffic/crane.h"
#include "game/ride/traffic/crossing_lights.h"
#include "game/ride/traffic/expire.h"
#include "game/ride/traffic/hazard_models.h"
#include "game/ride/traffic/loop.h"
#include "game/ride/traffic/prop_catalog.h"
#include "game/ride/traffic/prop_parts.h"
#include "game/ride/traffic/prop_warmup.h"
#include "game/ride/traffic/send_collision.h"
#include "game/ride/traffic/smashable.h"
#include "game/ride/traffic/train.h"
#include "game/ride/traffic/trigger_sender.h"
#include "game/ride/traffic/vehicle_models.h"
#include "platform/assets/prefab.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "game/ride/traffic/traffic_sounds.h"
#include "zenn/sfx.h"

namespace game {
namespace {

using platform::BoxCollider2D;
using platform::GameObject;
using PropParts::Layer;
using PropParts::Model;
using PropParts::Node;

constexpr float kPi = 3.14159265358979f;

// The theme letter at x picks the street model and decides whether a crane gets a pier. With no
// current section it falls back to 'c'.
char ThemeAt(float x) {
  const SectionTemplate* s = SectionProps::current();
  return s ? s->ThemeAt(x) : 'c';
}

std::shared_ptr<platform::AudioClip> Clip(const char* name) { return TrafficSounds::Get(name); }

// Adds a trigger box in the object's own frame. Callers pass half the height as the y offset, so
// the box stands on the object's origin: height 1.6 with offset 0.8 spans y from 0 to 1.6.
BoxCollider2D* Trigger(GameObject& g, glm::vec2 size, glm::vec2 offset) {
  auto* box = g.AddComponent<BoxCollider2D>();
  box->isTrigger = true;
  box->size = size;
  box->offset = offset;
  return box;
}

// An id without a template throws, so wrong section data stops the build instead of leaving a
// hazard with no model.
GameObject* Vehicle(int id, platform::Transform* parent) {
  auto prefab = platform::Prefab::Find(Car::VehicleAddress(id));
  if (!prefab) throw std::invalid_argument("no vehicle template \"" + Car::VehicleAddress(id) + "\"");
  return prefab->Instantiate(parent);
}

// ---- crossing -------------------------------------------------------------------------------

void BuildCar(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  int first = r.Vehicle("vehicle");
  g.layer = Layer("Traffic");
  Trigger(g, {1.5f, 1.6f}, {0.0f, 0.8f});
  auto* car = g.AddComponent<Car>();
  car->startTime = r.Number("startTime");
  car->loopDuration = r.Number("loopDuration");
  car->loopDistance = r.Number("loopDistance");
  car->carPassing = Clip("CarPassing");
  car->busPassing = Clip("BusPassing");
  // With id 0 no vehicle is created here and car->car stays unset, while the trigger and the
  // street are built all the same.
  if (first) car->car = Vehicle(first, &g.transform());
  Model("Street", &g.transform(), HazardModels::CrossStreet(ThemeAt(prop.position.x)));
}

// ---- level crossing -------------------------------------------------------------------------

void BuildTrain(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  g.layer = Layer("Traffic");
  Trigger(g, {2.8f, 3.6f}, {0.0f, 1.8f});
  auto* train = g.AddComponent<Train>();
  train->speed = r.Number("speed");
  train->delay = r.Number("delay");
  // Train::Start switches the collider on or off by this progress, so it has to be set before
  // Start runs.
  train->SetProgress(r.Number("start"));
  train->soundEffect = Clip("Train");
  Model("Crossing", &g.transform(), HazardModels::RailCrossing());
  // The rails run along z: the train's own x becomes the world's +z, so it comes from the far
  // side towards the camera.
  GameObject* track = Node("Track", &g.transform(), glm::vec3(0.0f), {0.0f, -90.0f, 0.0f});
  // Train::Update rewrites only the local x of this model, so the y and z given here stay as they
  // are.
  train->train = Model("Train", &track->transform(), HazardModels::Train(), {Train::kStartX, 0.0f, 0.0f});
  auto* lights = g.AddComponent<CrossingLights>();
  lights->train = train;
  for (float s : {-1.0f, 1.0f}) {
    // The posts stand at opposite corners of the crossing, (-2.6, -3.6) and (2.6, 3.6) in x and z.
    GameObject* post = Model("Signal", &g.transform(), HazardModels::SignalPost(), {s * 2.6f, 0.0f, s * 3.6f});
    for (float dx : {-0.2f, 0.2f}) {
      // The lamp at dx = -0.2 goes to lampsA and the one at 0.2 to lampsB, so both groups have a
      // lamp on both posts.
      GameObject* lamp = Model("Lamp", &post->transform(), HazardModels::SignalLamp(), {dx, 1.9f, -0.05f});
      auto* renderer = lamp->GetComponent<platform::MeshRenderer>();
      (dx < 0 ? lights->lampsA : lights->lampsB).push_back(renderer);
    }
  }
}

// ---- roundabout -----------------------------------------------------------------------------

void BuildRoundabout(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  float radius = r.Number("radius");
  int vehicle = r.Vehicle("vehicle");
  auto* roundabout = g.AddComponent<CarRoundabout>();
  roundabout->speed = r.Number("speed");
  Model("Ring", &g.transform(), HazardModels::Roundabout(radius));
  // A pivot at the ring's centre. The car hangs from it at a distance of radius, so turning the
  // pivot alone carries the car round and keeps it pointing along the circle.
  GameObject* graphic = Node("Graphic", &g.transform());
  roundabout->graphic = graphic;
  // The car drives round anticlockwise seen from above: at +x it heads for +z.
  GameObject* car = Vehicle(vehicle, &graphic->transform());
  car->transform().SetLocalPosition({radius, 0.0f, 0.0f});
  // Vehicle meshes face -z, so half a turn points the car towards +z.
  car->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  int traffic = Layer("Traffic");
  for (float s : {-1.0f, 1.0f}) {
    // The ring meets the line of the lane at x = -radius and x = +radius. Each meeting point has
    // its own object, so the two colliders can be switched separately.
    GameObject* c = Node(s < 0 ? "Lane Left" : "Lane Right", &g.transform(), {s * radius, 0.0f, 0.0f});
    c->layer = traffic;
    Trigger(*c, {1.5f, 1.6f}, {0.0f, 0.8f});
    // The collider sits on a child object, so its contacts must be sent on to the object that
    // holds the roundabout.
    c->AddComponent<TriggerSender>()->target = &g;
    (s < 0 ? roundabout->colliderLeft : roundabout->colliderRight) = c;
  }
}

// ---- crane ----------------------------------------------------------------------------------

void BuildCrane(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  float low = r.Number("low");
  const float towerZ = 5.5f, height = 7.0f, reach = 7.0f;
  const float jibY = height + 0.2f, trolleyY = 0.2f, hookHigh = -2.0f;
  auto* crane = g.AddComponent<Crane>();
  crane->speed = r.Number("speed");
  Model("Tower", &g.transform(), HazardModels::CraneTower(height), {0.0f, 0.0f, towerZ});
  // On the waterfront it stands on a concrete pier out of the water.
  if (ThemeAt(prop.position.x) == 'w')
    Model("Pier", &g.transform(), platform::MeshBuilder::Box({2.0f, 3.0f, 2.0f}, {0.66f, 0.65f, 0.62f, 1.0f}),
          {0.0f, -1.5f, towerZ});
  GameObject* jib = Node("Jib", &g.transform(), {0.0f, jibY, towerZ});
  Model("Jib Model", &jib->transform(), HazardModels::CraneJib(reach));
  // The offset of -towerZ along the jib puts the trolley over z = 0, the lane, when the jib is
  // unturned. With the jib at 32 degrees the trolley is about 2.9 to the side and 0.8 back from
  // the lane.
  GameObject* trolley = Node("Trolley", &jib->transform(), {0.0f, trolleyY, -towerZ});
  GameObject* hook = Model("Hook", &trolley->transform(), HazardModels::CraneHook(), {0.0f, hookHigh, 0.0f});
  crane->cable = Model("Cable", &trolley->transform(), HazardModels::CraneCable(), {0.0f, 0.1f, 0.0f});
  GameObject* girder = Model("Girder", &hook->transform(), HazardModels::Girder(), {0.0f, -0.3f, 0.0f});
  crane->girder = girder;

  // Swung aside and high at 0, lowered over the lane at 1. The girder turns against the
  // jib so that it always lies along the road.
  const float swing = 32.0f;
  // Works back from the wanted clearance to the hook's local y. The trolley is 7.4 up and the
  // girder hangs 0.3 below the hook, so when lowered the girder is at low + half its height +
  // kLoadDrop. The load sits kLoadDrop below that, which leaves the underside of its box exactly
  // at low above the prop's origin. A change to the girder's -0.3 offset must be made here too.
  float hookLow = low + HazardModels::kGirderHeight * 0.5f + Crane::kLoadDrop + 0.3f - (jibY + trolleyY);
  Crane::AnimationMember m;
  m.transform = jib;
  // Equal start and end positions keep the jib in place, so only its angle changes.
  m.startLocalPosition = m.endLocalPosition = jib->transform().localPosition();
  m.startLocalEulerAngles = {0.0f, swing, 0.0f};
  crane->animationMembers.push_back(m);
  m = {};
  // The hook moves straight down from -2 to hookLow below the trolley, taking the girder with it
  // as its child.
  m.transform = hook;
  m.startLocalPosition = {0.0f, hookHigh, 0.0f};
  m.endLocalPosition = {0.0f, hookLow, 0.0f};
  crane->animationMembers.push_back(m);
  m = {};
  m.transform = girder;
  m.startLocalPosition = m.endLocalPosition = girder->transform().localPosition();
  m.startLocalEulerAngles = {0.0f, -swing, 0.0f};
  crane->animationMembers.push_back(m);
  // Maps progress to the pose: down by 0.25, held over the lane until 0.55, back up by 0.8 and
  // held aside until 1. Both ends are 0, so there is no jump when progress starts over.
  crane->animationCurve = Zenn::AnimationCurve{{0.0f, 0.0f}, {0.25f, 1.0f}, {0.55f, 1.0f}, {0.8f, 0.0f}, {1.0f, 0.0f}};
  crane->i = r.Number("phase");
  // The pose has to be applied before the load is made, because the load's first position is taken
  // from the girder's world position.
  crane->Pose(crane->CurveAt(crane->i));

  // The load: a kinematic body the crane moves to the girder each physics step.
  GameObject* load = Node("Crane Load", &g.transform());
  load->layer = Layer("Obstacle");
  load->transform().SetPosition(girder->transform().position() - glm::vec3(0.0f, Crane::kLoadDrop, 0.0f));
  auto* body = load->AddComponent<platform::Rigidbody2D>();
  // A kinematic body is not moved by gravity or by contacts, so the bike cannot push the load off
  // the girder.
  body->SetBodyType(platform::RigidbodyType2D::Kinematic);
  auto* box = load->AddComponent<BoxCollider2D>();
  box->size = {HazardModels::kGirderLength, HazardModels::kGirderHeight};
  crane->rigidbody2D = body;
  // A clang when it knocks into something, now and then.
  auto clang = Clip("Clang");
  // Shared, so that the time of the last clang survives between calls of the listener. Starting at
  // -10 lets a knock at time 0 sound, and after that at least 0.5 s must pass between clangs.
  auto last = std::make_shared<float>(-10.0f);
  load->AddComponent<SendCollision>()->collisionEnterEvent.AddListener([clang, last](const platform::Collision2D&) {
    if (platform::Time::time() - *last < 0.5f) return;
    *last = platform::Time::time();
    Zenn::SFX::Clip c;
    c.clip = clang;
    c.volume = 0.6f;
    Zenn::SFX::PlayClip(c);
  });
  PropParts::FollowingShadow(&load->transform(), 1.3f, 0.35f, 0.25f);
}

// ---- boost pad ------------------------------------------------------------------------------

void BuildBoost(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  float slope = PropParts::RoadSlopeAt(g, prop.position.x);
  // The slope is rise over run, so its arctangent in degrees lays the pad along the road: 0.1
  // gives about 5.7 degrees. The trigger and the models tilt with the object.
  g.transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan(slope) * 180.0f / kPi});
  g.layer = Layer("Trigger");
  Trigger(g, {1.4f, 2.0f}, {0.0f, 1.0f});
  auto* boost = g.AddComponent<Boost>();
  boost->soundEffect = Clip("Boost");
  GameObject* pad = Node("Pad", &g.transform());
  auto* padRenderer = pad->AddComponent<platform::MeshRenderer>(HazardModels::BoostPad());
  // Each pad has its own arrow and glow materials, so a change of brightness or tint on one pad
  // does not show on another.
  auto arrows = std::make_shared<platform::Material>("BoostPad");
  arrows->SetFloat("_Brightness", 0.0f);
  padRenderer->materials = {platform::DefaultMaterial("Lit"), arrows};
  boost->boost = padRenderer;
  auto glowMaterial = std::make_shared<platform::Material>("BoostGlow");
  // The alpha of 0 is the glow's starting value; the boost gets the renderer below.
  glowMaterial->SetColor("_TintColor", {1.0f, 0.85f, 0.45f, 0.0f});
  glowMaterial->renderQueue = 3000;
  GameObject* glow = Model("Glow", &g.transform(), HazardModels::BoostGlow(), glm::vec3(0.0f), glowMaterial);
  boost->glow = glow->GetComponent<platform::MeshRenderer>();
}

// ---- loop -----------------------------------------------------------------------------------

std::vector<glm::vec2> Arc(float radius, float fromDegrees, float toDegrees) {
  std::vector<glm::vec2> points;
  // One segment for about every 5 degrees, and at least two: -90 to 105 gives 39 segments and 40
  // points. The absolute value lets an arc run in either direction.
  int n = std::max(2, static_cast<int>(std::ceil(std::fabs(toDegrees - fromDegrees) / 5.0f)));
  for (int k = 0; k <= n; ++k) {
    float a = (fromDegrees + (toDegrees - fromDegrees) * k / n) * kPi / 180.0f;
    // The centre is at (0, radius), so -90 degrees is the bottom of the loop at the local origin
    // and 0 degrees is the point furthest along +x.
    points.emplace_back(radius * std::cos(a), radius + radius * std::sin(a));
  }
  return points;
}

// The loop is two edge colliders rather than one closed ring, because a ring would block the bike
// at the bottom both on entering and on leaving. The halves share the stretch from 0 to 105
// degrees, so a change from one to the other there leaves the riding surface in place.
void BuildLoop(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  float radius = r.Number("radius");
  auto* loop = g.AddComponent<Loop>();
  loop->radius = radius;
  loop->entrySpeed = r.Number("entrySpeed");
  int road = Layer("Road");
  // The way in: from the bottom up the far side and over the top; it begins with a lead-in
  // just under the road so the wheels roll onto it without a bump.
  GameObject* up = Node("Loop Up", &g.transform());
  up->layer = road;
  auto* upEdge = up->AddComponent<platform::EdgeCollider2D>();
  upEdge->oneSided = false;  // the loop is ridden on its inside and must hold from both sides
  upEdge->points = {{-1.0f, -0.03f}, {-0.4f, -0.006f}};
  for (auto p : Arc(radius, -90.0f, 105.0f)) upEdge->points.push_back(p);
  // The way down: from over the top down the near side to the bottom, and a lead-out.
  GameObject* down = Node("Loop Down", &g.transform());
  down->layer = road;
  auto* downEdge = down->AddComponent<platform::EdgeCollider2D>();
  downEdge->oneSided = false;
  // Runs on anticlockwise to 270 degrees, which is the bottom again, so the lead-out continues
  // from the local origin.
  downEdge->points = Arc(radius, 0.0f, 270.0f);
  downEdge->points.push_back({0.4f, -0.006f});
  downEdge->points.push_back({1.0f, -0.03f});
  loop->colliderUp = up;
  loop->colliderDown = down;
  // The way down starts switched off: its near side rises at negative x, straight across the path
  // of a bike coming in.
  down->SetActive(false);
  Model("Track", &g.transform(), HazardModels::LoopTrack(radius));
}

// ---- camera area ----------------------------------------------------------------------------

void BuildCameraArea(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  // The area is a width and a height standing on the prop's origin; the separate number "size"
  // goes to the component.
  glm::vec2 area = r.Size("area");
  g.layer = Layer("Trigger");
  Trigger(g, area, {0.0f, area.y * 0.5f});
  g.AddComponent<CameraArea>()->size = r.Number("size");
}

// ---- breakable things -----------------------------------------------------------------------

// Splinters flying from a smashed thing; they tumble on the road and are gone in a while.
void Splinters(const glm::vec3& at, const glm::vec2& push, int count) {
  int debris = Layer("Debris");
  for (int k = 0; k < count; ++k) {
    // Splinters have no parent, so they are not tied to the smashed object and stay in the world
    // when it moves or goes.
    GameObject* piece = Model("Splinter", nullptr, HazardModels::Plank(platform::Random::Range(0.18f, 0.34f)),
                              at + glm::vec3(platform::Random::Range(-0.15f, 0.15f), platform::Random::Range(0.0f, 0.25f),
                                             platform::Random::Range(-0.3f, 0.3f)));
    piece->transform().SetLocalEulerAngles({0.0f, platform::Random::Range(-60.0f, 60.0f), platform::Random::Range(0.0f, 180.0f)});
    piece->layer = debris;
    auto* body = piece->AddComponent<platform::Rigidbody2D>();
    body->SetMass(0.05f);
    auto* box = piece->AddComponent<BoxCollider2D>();
    // One collider size serves planks of different lengths, from 0.18 to 0.34.
    box->size = {0.25f, 0.035f};
    // Takes 60% of the push and adds some scatter and a hop. A push of (10, 0) gives a speed of 5
    // to 7 along x and 1.5 to 3.5 upwards.
    body->SetVelocity(push * 0.6f + glm::vec2(platform::Random::Range(-1.0f, 1.0f), platform::Random::Range(1.5f, 3.5f)));
    body->SetAngularVelocity(platform::Random::Range(-720.0f, 720.0f));
    piece->AddComponent<Expire>()->seconds = 3.0f;
  }
}

// Makes one loose body on the "Obstacle" layer that breaks by itself. The position is that of the
// box's centre, relative to the parent. The object is returned so that the caller can attach
// further models to it.
GameObject* Breakable(GameObject& parent, const std::string& name, const glm::vec3& at, glm::vec2 size, float mass,
                      std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<platform::AudioClip> smash, int splinters) {
  GameObject* g = Model(name, &parent.transform(), std::move(mesh), at);
  g->layer = Layer("Obstacle");
  auto* body = g->AddComponent<platform::Rigidbody2D>();
  body->SetMass(mass);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->size = size;
  box->friction = 0.3f;
  auto* s = g->AddComponent<Smashable>();
  s->smashLayers = platform::LayerMask::GetMask({"Bike", "Rider", "Trailer", "SafeForPizza"});
  // The clip and the count are captured by value, because the callback runs long after this
  // function has returned. Without a clip the prop breaks silently but still throws its splinters.
  s->onSmashed = [smash, splinters](Smashable& thing, const platform::Collision2D& c) {
    if (smash) {
      Zenn::SFX::Clip clip;
      clip.clip = smash;
      clip.volume = 0.85f;
      // A pitch up to 10% lower or higher keeps several crates broken in a row from sounding
      // identical.
      clip.pitch = platform::Random::Range(0.9f, 1.1f);
      Zenn::SFX::PlayClip(clip);
    }
    // The contact's relative velocity is negated to give the direction in which the pieces are
    // thrown.
    Splinters(thing.transform().position(), -c.relativeVelocity, splinters);
  };
  PropParts::FollowingShadow(&g->transform(), size.x * 0.7f, 0.4f, 0.25f);
  return g;
}

// The prop's own object is just a holder. Each breakable piece is a child with its own body and
// Smashable, so hitting one crate of a group does not smash the others by itself.
void BuildSmashable(GameObject& g, const SectionTemplate::Prop& prop) {
  PropReader r(prop);
  std::string kind = r.Choice("kind");
  auto smash = Clip("Smash");
  if (kind == "crate") {
    // A centre at half the height rests the box on the prop's origin: 0.25 for a crate 0.5 high.
    Breakable(g, "Crate", {0.0f, 0.25f, 0.0f}, {0.5f, 0.5f}, 0.35f, HazardModels::Crate(0.5f), smash, 6);
  } else if (kind == "crates") {
    // The crates stand at x = -0.45, 0 and 0.45. Each is 0.36 wide, which leaves gaps of 0.09, and
    // they are staggered in depth by 0.35.
    for (int k = 0; k < 3; ++k)
      Breakable(g, "Crate", {-0.45f + 0.45f * k, 0.18f, (k - 1) * 0.35f}, {0.36f, 0.36f}, 0.2f, HazardModels::Crate(0.36f),
                smash, 4);
  } else if (kind == "fence") {
    // A road-works barrier across the lane, standing on its feet.
    GameObject* fence = Breakable(g, "Barrier", {0.0f, 0.28f, 0.0f}, {0.1f, 0.56f}, 0.3f, HazardModels::FencePost(), smash, 5);
    // The rails are children of the post and so move with it. Measured from its centre at 0.28,
    // they lie 0.40 and 0.20 above the prop's origin.
    for (float y : {0.12f, -0.08f}) Model("Rail", &fence->transform(), HazardModels::FenceRail(2.6f), {0.0f, y, 0.0f});
  } else if (kind == "stall") {
    // A market stall: the table in the lane, its awning behind it.
    Model("Awning", &g.transform(), HazardModels::StallAwning(), {0.0f, 0.0f, 0.4f});
    Breakable(g, "Stall", {0.0f, 0.29f, 0.0f}, {1.0f, 0.5f}, 0.6f, HazardModels::StallTable(), smash, 8);
  } else {
    // A kind not matched above ends up here as two barrels, at x = -0.25 and 0.25.
    for (int k = 0; k < 2; ++k)
      Breakable(g, "Barrel", {-0.25f + 0.5f * k, 0.22f, k * 0.4f - 0.2f}, {0.36f, 0.44f}, 0.3f, HazardModels::Barrel(), smash, 5);
  }
}

}  // namespace

// The templates come first because the car and roundabout builders look vehicles up by address.
void TrafficProps::Register() {
  VehicleModels::RegisterTemplates();
  SectionProps::Register("Car", BuildCar);
  SectionProps::Register("Train", BuildTrain);
  SectionProps::Register("CarRoundabout", BuildRoundabout);
  SectionProps::Register("Crane", BuildCrane);
  SectionProps::Register("Boost", BuildBoost);
  SectionProps::Register("Loop", BuildLoop);
  SectionProps::Register("CameraArea", BuildCameraArea);
  SectionProps::Register("Smashable", BuildSmashable);
}

// Call this before the first scene has loaded: the sound preload waits for a scene-loaded event,
// so after a late call it would start only with the next scene.
void RegisterRideProps() {
  TrafficSounds::PreloadAfterFirstScene();
  PropWarmup::AfterFirstScene();
  Customer::RegisterSectionProp();
  TrafficProps::Register();
  SceneryProps::Register();
}

}  // namespace game
