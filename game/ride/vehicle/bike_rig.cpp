/*
 * Builds the delivery bike from tuning values: the bodies and their joints, the models, the
 * ragdoll, the blast, the sounds and the trailers. Bodies and models hang in separate branches
 * under one root, and the Bike component receives references to both so it can keep them in step.
 * The build order follows the dependencies: joints need the body they connect to, the ragdoll
 * needs the grips and pedals in place, and the trailers need the hook and the crash clip. Tuning
 * positions are relative to the bike's root, so they are turned into world positions wherever a
 * model is placed by SetPosition.
 */
#include "game/ride/vehicle/bike_rig.h"

#include <algorithm>
#include <string>

#include "game/data/pizza.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/bike_tuning.h"
#include "game/ride/vehicle/mario.h"
#include "game/ride/vehicle/ragdoll.h"
#include "game/ride/vehicle/ride_models.h"
#include "game/ride/vehicle/send_mario_hit_collision.h"
#include "game/ride/vehicle/trailer.h"
#include "game/ride/vehicle/trailer_tuning.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "zenn/resources_cache.h"

namespace game {

namespace {
// These names serve as cache keys both in PrefetchSounds and in Build. A clip loaded in Build
// under a name missing from the prefetch list would not be prepared ahead of time.
const char* const kCrashSound = "Crash";
const char* const kSkidSound = "Skid";
const char* const kRollingSound = "Rolling";
}  // namespace

// Collects just the names the cache does not hold yet, so a second ride does not ask for the same
// clips again. It has to run before Build to be of use, since Build loads the same three clips by
// name.
void BikeRig::PrefetchSounds() {
  std::vector<std::string> missing;
  for (const char* name : {kCrashSound, kSkidSound, kRollingSound})
    if (!Zenn::ResourcesCache::audioClips().count(name)) missing.emplace_back(name);
  // Rendered on workers while the scene is built; the bike's build then takes them.
  platform::PrefetchAudioClips(missing);
}

namespace {

using platform::GameObject;
using platform::LayerMask;
using platform::Rigidbody2D;
using platform::Transform;

// Turns a layer name from the tuning into an index for GameObject::layer. An unknown name is
// logged and becomes 0, so a misspelt layer still gives a complete bike, but one whose parts
// collide by the rules of layer 0. The result is an index, not a bit mask; masks come from
// LayerMask::GetMask.
int Layer(const std::string& name) {
  int l = LayerMask::NameToLayer(name);
  if (l < 0) {
    platform::Debug::LogError("Error - BikeRig: no physics layer named \"" + name + "\"; using Default");
    return 0;
  }
  return l;
}

// The position is relative to the parent, so a node under the physics or graphics branch can take
// a root-relative tuning position as it stands, because those branches sit at the root's origin.
GameObject* Node(const std::string& name, Transform* parent, const glm::vec3& localPosition = glm::vec3(0.0f)) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(localPosition);
  return g;
}

GameObject* Model(const std::string& name, Transform* parent, std::shared_ptr<platform::Mesh> mesh,
                  std::shared_ptr<platform::Material> material = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
  return g;
}

// One material for the bike's shadow and all trailer shadows, made on the first call and kept for
// the rest of the program. Changing it through one shadow changes the others, also in later rides.
std::shared_ptr<platform::Material> Blended() {
  static auto m = [] {
    auto mat = std::make_shared<platform::Material>("Sprite");
    mat->name = "Blob Shadow";
    mat->renderQueue = 3000;
    return mat;
  }();
  return m;
}

// Adds a body without any collider. The caller attaches the shapes and joints afterwards, and the
// mass is the one given here.
Rigidbody2D* Body(GameObject* g, float mass, float linearDrag, float angularDrag) {
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetMass(mass);
  rb->SetLinearDrag(linearDrag);
  rb->SetAngularDrag(angularDrag);
  return rb;
}

// Builds one bike wheel and hangs it on the frame. Both rootPosition and framePosition are
// relative to the bike's root, while the spring anchors are relative to the frame. The springs
// must sit on the wheel's own object: Bike::Die looks for them there and destroys them to let the
// wheel come loose.
Rigidbody2D* Wheel(const std::string& name, Transform* parent, const glm::vec2& rootPosition, const BikeTuning::Wheel& w,
                   Rigidbody2D* frame, const glm::vec2& framePosition, const BikeTuning& t, int layer) {
  GameObject* g = Node(name, parent, {rootPosition.x, rootPosition.y, 0.0f});
  g->layer = layer;
  auto* rb = Body(g, w.mass, t.frame.linearDrag, w.angularDrag);
  auto* c = g->AddComponent<platform::CircleCollider2D>();
  c->radius = w.radius;
  c->friction = w.friction;
  c->bounciness = w.bounciness;
  // The suspension: springs from frame points to the hub, triangulated so the wheel keeps
  // its place but can give.
  for (const glm::vec2& a : w.springAnchors) {
    auto* s = g->AddComponent<platform::SpringJoint2D>();
    s->connectedBody = frame;
    // Zero is the wheel's centre, so the springs pull at the hub and put no turning force on the
    // wheel.
    s->anchor = {0.0f, 0.0f};
    s->autoConfigureConnectedAnchor = false;
    s->connectedAnchor = a;
    s->autoConfigureDistance = false;
    // The rest length is the distance as built, so the suspension starts without tension and the
    // bike does not jump on its first step. With the frame at (0, 0.8), an anchor of (0.5, 0) and
    // the wheel at (0.5, 0.3), the length is 0.5. It is computed, so moving a wheel in the tuning
    // keeps this true.
    s->distance = glm::distance(framePosition + a, rootPosition);
    s->frequency = t.springFrequency;
    s->dampingRatio = t.springDampingRatio;
  }
  return rb;
}

// Builds one trailer with its origin on hitchPoint, which is relative to parent. pullBody is the
// body in front: the bike's hook for the first trailer, the previous trailer's frame for the
// others. The trailer is built in its small form, and the big form is stored beside it.
Trailer* BuildTrailer(int index, Transform* parent, const glm::vec2& hitchPoint, Rigidbody2D* pullBody,
                      const TrailerTuning& t, int groundMask, std::shared_ptr<platform::AudioClip> crushSound) {
  GameObject* root = Node("Trailer " + std::to_string(index + 1), parent, {hitchPoint.x, hitchPoint.y, 0.0f});
  auto* trailer = root->AddComponent<Trailer>();
  const int frameLayer = Layer(t.frameLayer), wheelLayer = Layer(t.wheelLayer), pizzaLayer = Layer(t.pizzaLayer);

  // Frame: the open box pizzas may touch, hitched at the trailer's origin.
  GameObject* frameObj = Node("Frame", &root->transform(), {t.framePosition.x, t.framePosition.y, 0.0f});
  frameObj->layer = frameLayer;
  frameObj->tag = "Trailer";
  auto* frame = Body(frameObj, t.frameMass, t.linearDrag, t.angularDrag);
  auto* poly = frameObj->AddComponent<platform::PolygonCollider2D>();
  poly->SetPath(t.outline);
  poly->friction = t.frameFriction;
  auto* hitch = frameObj->AddComponent<platform::HingeJoint2D>();
  hitch->connectedBody = pullBody;
  // The frame sits at framePosition from the trailer's origin, so the negated value leads back to
  // that origin, the hitch point. With the frame at (-1, 0.2) the anchor is (1, -0.2), and the two
  // add up to (0, 0).
  hitch->anchor = -t.framePosition;
  // A trailer bounces and sways on its hitch but can neither stand up nor turn over.
  hitch->useLimits = true;
  hitch->limits = {-t.hitchLimit, t.hitchLimit};
  // The lid's skirts reach down to the walls, as the model's do.
  float wallTop = t.outline[0].y;
  // Finds the highest point of the outline, whatever order its points come in. The outline needs
  // at least one point, because the search starts from the first.
  for (const auto& v : t.outline) wallTop = std::max(wallTop, v.y);
  // The gap between the lid's underside and the top of the walls. A lid centred at 0.6 and 0.1
  // high has its underside at 0.55; with walls up to 0.4 the skirt is 0.15. A lid that already
  // reaches the walls gives 0 rather than a negative length.
  const float skirt = std::max(0.0f, t.lidPosition.y - t.lidSize.y * 0.5f - wallTop);
  // The lid is a child of the frame without a body of its own, so it moves rigidly with the frame.
  // It is a separate object so that the trailer can handle its collider apart from the box.
  GameObject* lid = Node("Lid Collider", &frameObj->transform(), {t.lidPosition.x, t.lidPosition.y, 0.0f});
  lid->layer = frameLayer;
  lid->tag = "Trailer";
  auto* lidCap = lid->AddComponent<platform::PolygonCollider2D>();
  lidCap->SetPath(Trailer::LidOutline(t.lidSize, skirt));
  lidCap->friction = t.frameFriction;

  // The wheel on its axle.
  GameObject* wheelObj = Node("Wheel", &root->transform(), {t.wheelPosition.x, t.wheelPosition.y, 0.0f});
  wheelObj->layer = wheelLayer;
  wheelObj->tag = "Trailer";
  auto* wheel = Body(wheelObj, t.wheelMass, 0.0f, 0.05f);
  auto* circle = wheelObj->AddComponent<platform::CircleCollider2D>();
  circle->radius = t.wheelRadius;
  circle->friction = t.wheelFriction;
  // Neither limits nor a motor are set, so the wheel turns freely and just follows the pull of the
  // frame.
  auto* axle = wheelObj->AddComponent<platform::HingeJoint2D>();
  axle->connectedBody = frame;

  // Five pizza boxes; the bike decides how many ride along.
  auto boxMesh = RideModels::PizzaBox(t.pizza.size);
  int safe = LayerMask::GetMask(t.pizza.safeLayers);
  // All five boxes are made for each trailer, since a big one carries five and a small one three
  // (see Bike::SharePizzas). The count must match the slots in the tuning and the trailer's pizzas
  // array, which are both indexed by i.
  for (int i = 0; i < 5; ++i) {
    // Slots are relative to the frame, but the boxes hang under the trailer's root, beside the
    // frame. Adding the frame's position converts one to the other: frame (-1, 0.2) and slot (0.1,
    // 0.3) give (-0.9, 0.5).
    glm::vec2 at = t.framePosition + t.pizza.slots[static_cast<size_t>(i)];
    GameObject* p = Node("Pizza " + std::to_string(i + 1), &root->transform(), {at.x, at.y, 0.0f});
    p->layer = pizzaLayer;
    Body(p, t.pizza.mass, 0.0f, 0.05f);
    // Not swept: the physics' swept steps do not solve joints, and a box swept against the
    // floor pushes the trailer off its axle. The floor is thick enough instead.
    auto* box = p->AddComponent<platform::BoxCollider2D>();
    // The physics keeps a skin of 0.01 around every polygon: shrink the box by it, so a stack
    // of boxes is as tall as it looks.
    box->size = glm::max(t.pizza.size - glm::vec2(0.02f), glm::vec2(0.01f));
    box->friction = t.pizza.friction;
    box->bounciness = t.pizza.bounciness;
    p->AddComponent<platform::MeshRenderer>(boxMesh);
    auto* pizza = p->AddComponent<Pizza>();
    pizza->safeLayers = safe;
    trailer->pizzas[static_cast<size_t>(i)] = pizza;
  }

  // The model: body, lid, wheel and shadow.
  GameObject* container = Node("Trailer Model", &root->transform());
  GameObject* bodyModel = Model("Body", &container->transform(), RideModels::TrailerBody(t, t.outline));
  GameObject* lidModel = Model("Lid", &container->transform(), RideModels::Lid(t.lidSize, t.depth, skirt));
  // The model container is placed at the frame plus offset, so the offset is taken off here to
  // land the lid on its collider. With a lid height of 0.6 and an offset of 0.1, the local height
  // is 0.5, and 0.1 + 0.5 is 0.6 again.
  lidModel->transform().SetLocalPosition({t.lidPosition.x - t.offset.x, t.lidPosition.y - t.offset.y, 0.0f});
  GameObject* axel = Model("Axle", &root->transform(), RideModels::TrailerWheel(t.wheelRadius));
  GameObject* shadow = Model("Shadow", &root->transform(), RideModels::BlobShadow(t.shadowRadius, t.depth * 0.6f, 0.3f), Blended());

  trailer->trailerPhysics.frame = frame;
  trailer->trailerPhysics.wheel = wheel;
  trailer->trailerPhysics.lid = lid;
  trailer->trailerGraphics.trailerContainer = container;
  trailer->trailerGraphics.trailer = bodyModel->GetComponent<platform::MeshRenderer>();
  trailer->trailerGraphics.lid = lidModel;
  trailer->trailerGraphics.axel = axel;
  trailer->trailerGraphics.shadow = shadow;
  trailer->offset = t.offset;
  trailer->rearHitch = t.rearHitch;
  trailer->groundMask = groundMask;
  trailer->shadowLift = t.shadowLift;
  trailer->hitchTorque = t.hitchTorque;
  trailer->hitchStiffness = t.hitchStiffness;
  trailer->crushSound = std::move(crushSound);
  // Everything needed to turn the trailer into a big one is prepared now, so no mesh has to be
  // built at the change. The big lid uses the skirt length worked out from the small box, so
  // editing the small outline or lid alters both lids.
  auto& big = trailer->bigTrailer;
  big.colliderPoints = t.big.colliderPoints;
  big.mesh = RideModels::TrailerBody(t, t.big.colliderPoints);
  big.lidPhysicsPosition = {t.big.lidPosition, 0.0f};
  big.lidGraphicsPosition = {t.big.lidPosition - t.offset, 0.0f};
  big.lidColliderPoints = Trailer::LidOutline(t.big.lidSize, skirt);
  big.lidMesh = RideModels::Lid(t.big.lidSize, t.depth, skirt);
  big.rearHitch = t.big.rearHitch;
  // Place the model now, so the first picture already shows it on its bodies.
  container->transform().SetPosition(frameObj->transform().TransformPoint({t.offset, 0.0f}));
  axel->transform().SetPosition(wheelObj->transform().position());
  axel->transform().SetEulerAngles({0.0f, 90.0f, 90.0f});
  // Goes down from the hub by the radius less the lift, which leaves the shadow just above the
  // wheel's lowest point. A radius of 0.2 and a lift of 0.02 put it 0.18 below the hub.
  shadow->transform().SetPosition(wheelObj->transform().position() - glm::vec3(0.0f, t.wheelRadius - t.shadowLift, 0.0f));
  return trailer;
}

// Prepares the blast that Bike::Die moves to the point of impact and switches on. The effector
// pushes for explosionPushTime and is then disabled by Die, while the particles play out on their
// own.
GameObject* BuildExplosion(Transform* parent, const BikeTuning& t) {
  GameObject* g = Node("Explosion", parent);
  auto* trigger = g->AddComponent<platform::CircleCollider2D>();
  // A trigger overlaps the parts without blocking them; a solid circle of this size would collide
  // with the bike it appears in.
  trigger->isTrigger = true;
  trigger->radius = t.crash.explosionRadius;
  auto* effector = g->AddComponent<platform::PointEffector2D>();
  effector->forceMagnitude = t.crash.explosionForce;
  effector->forceMode = platform::EffectorForceMode2D::InverseLinear;
  auto* fx = g->AddComponent<platform::ParticleSystem>();
  fx->loop = false;
  fx->duration = 1.0f;
  // No steady stream: the particles all come from the single burst of 36 at time zero.
  fx->rateOverTime = 0.0f;
  fx->bursts = {{0.0f, 36}};
  fx->shape = platform::ParticleSystem::Shape::Sphere;
  fx->shapeRadius = 0.15f;
  fx->startSpeed = {1.5f, 4.0f};
  fx->startLifetime = {0.35f, 0.9f};
  fx->startSize = {0.12f, 0.4f};
  fx->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  fx->startColor2 = {1.0f, 0.45f, 0.15f, 1.0f};
  fx->drag = 2.5f;
  fx->gravityModifier = -0.05f;
  // In world space, particles already in flight do not move along with the emitter's object.
  fx->simulationSpace = platform::ParticleSystem::SimulationSpace::World;
  fx->useColorOverLifetime = true;
  fx->colorOverLifetime = platform::Gradient({1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.0f});
  fx->useSizeOverLifetime = true;
  fx->sizeOverLifetime = platform::Curve(0.6f, 1.4f);
  fx->randomSeed = 7;
  // Switched off in its own right, not just through the hidden bike. Otherwise the blast would go
  // off as soon as the bike appears.
  g->SetActive(false);
  return g;
}

}  // namespace

Bike* BikeRig::Build(const glm::vec3& position) { return Build(position, BikeTuning::Get(), TrailerTuning::Get()); }

// The frame's body comes first because both wheels and the rider are joined to it. The bike
// component already exists by then but is filled in step by step, so its references are complete
// only when this returns.
Bike* BikeRig::Build(const glm::vec3& position, const BikeTuning& t, const TrailerTuning& tt, const Humanoid::Style& style) {
  GameObject* root = GameObject::Create("Bike");
  root->transform().SetPosition(position);
  // The bike hides itself at once (until the road is there); everything below is built
  // inactive and appears with it.
  auto* bike = root->AddComponent<Bike>();
  Transform* rootT = &root->transform();
  const int bikeLayer = Layer(t.wheelLayer), riderLayer = Layer(t.riderLayer);
  const int groundMask = LayerMask::GetMask(t.groundLayers);

  // ---- bodies ----
  GameObject* physics = Node("Physics", rootT);
  GameObject* frameObj = Node("Frame", &physics->transform(), {t.frame.position, 0.0f});
  frameObj->layer = bikeLayer;
  auto* frame = Body(frameObj, t.frame.mass, t.frame.linearDrag, t.frame.angularDrag);
  auto* framePoly = frameObj->AddComponent<platform::PolygonCollider2D>();
  framePoly->SetPath(t.frame.outline);
  framePoly->friction = t.frame.friction;
  auto* front = Wheel("FrontWheel", &physics->transform(), t.frontWheel.position, t.frontWheel, frame, t.frame.position, t, bikeLayer);
  auto* back = Wheel("BackWheel", &physics->transform(), t.backWheel.position, t.backWheel, frame, t.frame.position, t, bikeLayer);

  // The rider's body, named "Mario" and tagged "Player" for the hazards and camera areas.
  GameObject* riderObj = Node("Mario", &physics->transform(), {t.rider.position, 0.0f});
  riderObj->layer = riderLayer;
  riderObj->tag = "Player";
  // The rider takes the frame's drag values, not ones of its own, so the two slow down alike and
  // the seat joint is not strained by a difference in drag.
  auto* rider = Body(riderObj, t.rider.mass, t.frame.linearDrag, t.frame.angularDrag);
  auto* torso = riderObj->AddComponent<platform::PolygonCollider2D>();
  torso->SetPath(t.rider.torso);
  torso->friction = t.rider.friction;
  auto* head = riderObj->AddComponent<platform::CircleCollider2D>();
  head->offset = t.rider.headCenter;
  head->radius = t.rider.headRadius;
  head->friction = t.rider.friction;
  auto* seat = riderObj->AddComponent<platform::HingeJoint2D>();
  seat->connectedBody = frame;
  seat->useLimits = true;
  seat->limits = {-t.rider.swayLimit, t.rider.swayLimit};
  seat->useMotor = true;
  // A motor with target speed 0 works as a brake on the hinge: it resists swaying with up to
  // holdTorque, and a stronger jolt tips the rider until the sway limit stops the movement. More
  // torque makes a stiffer rider.
  seat->motor = {0.0f, t.rider.holdTorque};
  riderObj->AddComponent<SendMarioHitCollision>();

  GameObject* hookObj = Node("Trailer Hook", &physics->transform(), {t.backWheel.position, 0.0f});
  hookObj->layer = bikeLayer;
  auto* hook = hookObj->AddComponent<Rigidbody2D>();
  // A kinematic body is not moved by forces, so the weight and swing of the trailers cannot drag
  // on the bike through the hook. It has no collider either, and it starts at the back wheel's
  // centre.
  hook->SetBodyType(platform::RigidbodyType2D::Kinematic);

  bike->bikePhysics.frontWheel = front;
  bike->bikePhysics.backWheel = back;
  bike->bikePhysics.frame = frame;
  bike->bikePhysics.mario = rider;
  bike->bikePhysics.trailerHook = hook;
  bike->bikePhysics.groundMask = groundMask;

  // ---- models ----
  const glm::vec3 frameAt = rootT->TransformPoint({t.frame.position, 0.0f});
  GameObject* graphics = Node("Graphics", rootT);
  GameObject* bikeModel = Model("Bike Model", &graphics->transform(), RideModels::BikeFrame(t));
  bikeModel->transform().SetPosition(frameAt);
  GameObject* crank = Model("Crank", &bikeModel->transform(), RideModels::Crank(t.frame.crankLength));
  crank->transform().SetLocalPosition({t.frame.crank, 0.0f});
  auto pedalMesh = RideModels::Pedal();
  // The pedals are children of the crank, half a turn apart at plus and minus crankLength, so
  // turning the crank carries them round. SetPedalRotation then only has to turn each one back to
  // level.
  GameObject* pedalLeft = Model("Pedal.L", &crank->transform(), pedalMesh);
  pedalLeft->transform().SetLocalPosition({0.0f, t.frame.crankLength, 0.1f});
  GameObject* pedalRight = Model("Pedal.R", &crank->transform(), pedalMesh);
  pedalRight->transform().SetLocalPosition({0.0f, -t.frame.crankLength, -0.1f});
  // The grips belong to the frame model, so the hands that reach for them follow the handlebar as
  // the bike tilts.
  GameObject* gripLeft = Node("Grip.L", &bikeModel->transform(), {t.frame.handlebar, 0.15f});
  GameObject* gripRight = Node("Grip.R", &bikeModel->transform(), {t.frame.handlebar, -0.15f});

  // Both wheels share this material, so one write of "_Angle" in UpdateSpokes changes the blur of
  // both. It is made anew for each bike, which keeps the spin of one ride from showing on another.
  auto spokesMaterial = std::make_shared<platform::Material>("Lit");
  spokesMaterial->name = "Spokes";
  auto wheelModel = [&](const std::string& name, const BikeTuning::Wheel& w, Bike::BikeGraphics::Wheel& out,
                        std::shared_ptr<platform::Mesh> shockMesh) {
    GameObject* model = Model(name, &graphics->transform(), RideModels::WheelTyre(w.radius));
    model->transform().SetPosition(rootT->TransformPoint({w.position, 0.0f}));
    GameObject* spokes = Model("Spokes", &model->transform(), RideModels::WheelSpokes(w.radius), spokesMaterial);
    // The shock hangs beside the wheel model, not under it, because as a child it would spin with
    // the wheel. At the crash Bike::Die moves it under the frame model.
    GameObject* shock = Model(name + " Shock", &graphics->transform(), std::move(shockMesh));
    shock->transform().SetPosition(rootT->TransformPoint({w.position + w.graphicOffset, 0.0f}));
    out.transform = model;
    out.spokes = spokes;
    out.shock = shock;
  };
  wheelModel("Front Wheel", t.frontWheel, bike->bikeGraphics.frontWheel, RideModels::FrontFork(t));
  wheelModel("Back Wheel", t.backWheel, bike->bikeGraphics.backWheel, RideModels::RearStays(t));

  // The rider: seated model with its reach goals, and the ragdoll under it.
  GameObject* marioModel = Node("Mario Model", &graphics->transform());
  marioModel->transform().SetPosition(rootT->TransformPoint({t.rider.position, 0.0f}));
  Humanoid::Build(style, &marioModel->transform(), "Rider");
  auto* marioIk = marioModel->AddComponent<Mario>();
  marioIk->rightHandObj = gripRight;
  marioIk->leftHandObj = gripLeft;
  marioIk->leftFootObj = pedalLeft;
  marioIk->rightFootObj = pedalRight;
  bike->bikeGraphics.SetPedalRotation(0.0f);
  // Index 0 is left and 1 is right, for hands and feet alike. These are world positions, read once
  // while the bike is being built; they do not follow later movement.
  Mario::SeatTargets seatTargets;
  seatTargets.hand[0] = gripLeft->transform().position();
  seatTargets.hand[1] = gripRight->transform().position();
  seatTargets.foot[0] = pedalLeft->transform().position();
  seatTargets.foot[1] = pedalRight->transform().position();
  Ragdoll::Settings ragdollSettings;
  ragdollSettings.mass = t.crash.ragdollMass;
  ragdollSettings.friction = t.crash.ragdollFriction;
  ragdollSettings.jointLimit = t.crash.jointLimit;
  ragdollSettings.layer = Layer(t.ragdollLayer);
  // Lean and head tilt are copied from the seated rider, so the ragdoll's pose matches the model
  // it replaces and the swap at the crash does not show as a jump.
  ragdollSettings.lean = marioIk->lean;
  ragdollSettings.headTilt = marioIk->headTilt;
  // As a child of the rider model, the ragdoll is carried along during the ride. Bike::Die
  // detaches it, keeping its world position, because the rider model is hidden at that moment and
  // would hide its children too.
  Ragdoll* ragdoll = Ragdoll::Build(&marioModel->transform(), style, seatTargets, ragdollSettings);

  GameObject* shadow = Model("Shadow", &graphics->transform(),
                             RideModels::BlobShadow(t.graphics.shadowRadius, 0.3f, t.graphics.shadowAlpha), Blended());
  shadow->transform().SetPosition(position + glm::vec3(0.0f, t.graphics.shadowLift, 0.0f));

  for (const char* name : {"Skid Front", "Skid Back"}) {
    GameObject* g = Node(name, &graphics->transform());
    // SetSkidEmitting replaces a trail by a copy when a new mark starts after a gap, and copies
    // the settings one by one. A setting added here must be added there as well, or it is lost
    // from the second mark on.
    auto* trail = g->AddComponent<platform::TrailRenderer>();
    trail->time = t.graphics.skidTime;
    trail->startWidth = trail->endWidth = t.graphics.skidWidth;
    // The tail keeps the colour and loses only its alpha, so the mark fades out without shifting
    // towards another shade.
    glm::vec4 faded = t.graphics.skidColor;
    faded.a = 0.0f;
    trail->colorGradient = platform::Gradient(t.graphics.skidColor, faded);
    trail->minVertexDistance = 0.05f;
    trail->emitting = false;
    bike->bikeGraphics.skidTrails.push_back(trail);
  }

  bike->bikeGraphics.bike = bikeModel;
  bike->bikeGraphics.pedals = crank;
  bike->bikeGraphics.pedalLeft = pedalLeft;
  bike->bikeGraphics.pedalRight = pedalRight;
  bike->bikeGraphics.mario = marioModel;
  bike->bikeGraphics.shadow = shadow;
  bike->bikeGraphics.spokesMaterial = spokesMaterial;
  bike->frontWheelOffset = t.frontWheel.graphicOffset;
  bike->backWheelOffset = t.backWheel.graphicOffset;
  // The same object as bikeGraphics.mario: Bike::Die hides the rider through this reference.
  bike->mario = marioModel;
  bike->ragdoll = ragdoll->gameObject();
  bike->explosion = BuildExplosion(rootT, t);
  bike->shadowLift = t.graphics.shadowLift;
  bike->shadowSmoothTime = t.graphics.shadowSmoothTime;
  bike->explosionPushTime = t.crash.explosionPushTime;

  // ---- sounds ----
  bike->hitSound = Zenn::ResourcesCache::LoadAudioClip(kCrashSound);
  bike->brakeSound = Zenn::ResourcesCache::LoadAudioClip(kSkidSound);
  auto* rolling = root->AddComponent<platform::AudioSource>();
  rolling->clip = Zenn::ResourcesCache::LoadAudioClip(kRollingSound);
  rolling->loop = true;
  // The loop starts silent, so nothing is heard before the bike sets a volume from its wheel spin.
  rolling->volume = 0.0f;

  // ---- trailers, each hitched behind the one before ----
  glm::vec2 hitch = glm::vec2(hookObj->transform().position());
  // The chain starts at the hook. After each trailer, pull and hitch move on to that trailer's
  // frame and rear hitch, so the next one is joined to it and starts exactly at its joint.
  Rigidbody2D* pull = hook;
  for (int i = 0; i < kTrailerCount; ++i) {
    // Hitch points are world positions, while BuildTrailer wants them relative to the root.
    // Subtracting is enough because the root is level and unscaled: with the bike at (10, 2), a
    // hook at (9.5, 2.3) becomes (-0.5, 0.3).
    glm::vec2 local = hitch - glm::vec2(position);
    Trailer* tr = BuildTrailer(i, rootT, local, pull, tt, groundMask, bike->hitSound);
    // Pushed from front to back, which gives the nearest-first order the bike's trailer list
    // promises.
    bike->trailers.push_back(tr);
    hitch = tr->RearHitchPoint();
    pull = tr->trailerPhysics.frame.get();
  }
  return bike;
}

}  // namespace game
