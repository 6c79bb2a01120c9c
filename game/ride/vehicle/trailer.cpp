/*
 * Runs one trailer of the vehicle: sets up its load, size and lid, then keeps the drawn model on
 * the physics bodies. Each fixed step copies the frame's pose to the model, steers the hitch motor
 * by the joint's angle, limits the wheel's spin against the bike's back wheel and lays the shadow
 * on the ground. LateUpdate repeats only the pose copy. Crushing is final: it takes the rigid
 * bodies off the trailer's direct children, and both updates stop from then on.
 */
#include "game/ride/vehicle/trailer.h"

#include <algorithm>
#include <cmath>

#include "game/data/pizza.h"
#include "game/data/save_data.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_math.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/camera_shake.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Rigidbody2D;

constexpr float kRad = 0.01745329252f;

// Counter-clockwise for positive degrees: (1, 0) turned by 90 gives (0, 1).
glm::vec2 Rotate(const glm::vec2& v, float degrees) {
  float c = std::cos(degrees * kRad), s = std::sin(degrees * kRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The first hinge in the hierarchy: the object itself first, then its children depth-first.
platform::HingeJoint2D* FirstHinge(GameObject* g) {
  if (auto* h = g->GetComponent<platform::HingeJoint2D>()) return h;
  for (platform::Transform* c : g->transform().children())
    if (auto* h = FirstHinge(c->gameObject())) return h;
  return nullptr;
}

}  // namespace

void Trailer::BigTrailer::ConvertToBigTrailer(Trailer& trailer) const {
  // Outlines with fewer than three points and missing meshes leave the small trailer's own in
  // place.
  if (Rigidbody2D* frame = trailer.trailerPhysics.frame.get())
    if (auto* poly = frame->GetComponent<platform::PolygonCollider2D>())
      if (colliderPoints.size() >= 3) poly->SetPath(colliderPoints);
  if (auto* renderer = trailer.trailerGraphics.trailer.get())
    if (mesh) renderer->mesh = mesh;
  // The lid positions have no such check, so they must be filled in before the conversion;
  // SuckPoints can do that.
  if (auto* lid = trailer.trailerGraphics.lid.get()) lid->transform().SetLocalPosition(lidGraphicsPosition);
  if (auto* lid = trailer.trailerPhysics.lid.get()) {
    lid->transform().SetLocalPosition(lidPhysicsPosition);
    if (auto* poly = lid->GetComponent<platform::PolygonCollider2D>(); poly && lidColliderPoints.size() >= 3)
      poly->SetPath(lidColliderPoints);
    if (auto* model = trailer.trailerGraphics.lid.get())
      if (auto* r = model->GetComponent<platform::MeshRenderer>(); r && lidMesh) r->mesh = lidMesh;
  }
}

void Trailer::Init(int pizzaCount, bool isBigTrailer) {
  if (pizzaCount <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  // Pizzas fill the slots from index 0: a count of 3 switches off slots 3 and 4, and 5 or more
  // leaves them all as they are.
  for (int i = pizzaCount; i < 5; ++i)
    if (pizzas[static_cast<size_t>(i)]) pizzas[static_cast<size_t>(i)]->gameObject()->SetActive(false);
  if (isBigTrailer) {
    bigTrailer.ConvertToBigTrailer(*this);
    big_ = true;
  }
  if (SaveData::profile().trailerItemsPurchased == 0) {
    if (trailerGraphics.lid) trailerGraphics.lid->SetActive(false);
    if (trailerPhysics.lid) trailerPhysics.lid->SetActive(false);
  }
}

std::vector<glm::vec2> Trailer::LidOutline(const glm::vec2& size, float skirt) {
  const float w = size.x * 0.5f, h = size.y * 0.5f, t = size.y;
  if (skirt <= 0.0f) return {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  const float low = -h - skirt;
  return {{-w, low}, {-w + t, low}, {-w + t, -h}, {w - t, -h}, {w - t, low}, {w, low}, {w, h}, {-w, h}};
}

// Depends on the size chosen in Init, so ask for it only after that.
glm::vec2 Trailer::RearHitchPoint() const {
  glm::vec3 p = transform().TransformPoint(glm::vec3(big_ ? bigTrailer.rearHitch : rearHitch, 0.0f));
  return glm::vec2(p);
}

void Trailer::HitchAt(const glm::vec2& point) {
  glm::vec3 p = transform().position();
  transform().SetPosition({point.x, point.y, p.z});
}

int Trailer::AlivePizzaCount() const {
  int n = 0;
  for (const auto& p : pizzas)
    if (p && p->alive()) ++n;
  return n;
}

void Trailer::SyncModel() {
  Rigidbody2D* frame = trailerPhysics.frame.get();
  GameObject* container = trailerGraphics.trailerContainer.get();
  if (!frame || !container) return;
  const platform::Transform& ft = frame->transform();
  float angle = ft.eulerAngleZ();
  // The offset is in the frame's space and has to turn with it: (0, 1) on a frame at 90 degrees
  // lands one unit to the left.
  glm::vec2 at = glm::vec2(ft.position()) + Rotate(offset, angle);
  container->transform().SetPositionAndRotation({at.x, at.y, 0.0f}, ft.rotation());
  Rigidbody2D* wheel = trailerPhysics.wheel.get();
  GameObject* axel = trailerGraphics.axel.get();
  if (wheel && axel) {
    // The drawn axle takes its place from the trailer's wheel but its turn from the bike's back
    // wheel, or 0 without a bike.
    float backAngle = 0.0f;
    if (Bike* bike = Bike::instance.get())
      if (Rigidbody2D* back = bike->bikePhysics.backWheel.get()) backAngle = back->transform().eulerAngleZ();
    glm::vec3 w = wheel->transform().position();
    axel->transform().SetPosition({w.x, w.y, 0.0f});
    axel->transform().SetEulerAngles({-backAngle, 90.0f, 90.0f});
  }
}

void Trailer::CentreHitch() {
  // The hitch's motor turns the trailer back towards the line of what pulls it, with a
  // bounded torque: bumps still make it bounce and sway, but a trailer flying off a drop or
  // pushed from behind does not fold up on its hitch.
  platform::HingeJoint2D* hitch = trailerPhysics.frame ? trailerPhysics.frame->GetComponent<platform::HingeJoint2D>() : nullptr;
  if (!hitch || hitchTorque <= 0.0f) return;
  hitch->useMotor = true;
  hitch->motor.maxMotorTorque = hitchTorque;
  // The motor turns against the joint's angle: with a stiffness of 10, an angle of 5 degrees asks
  // for a speed of -50.
  float speed = std::clamp(-hitch->jointAngle() * hitchStiffness, -720.0f, 720.0f);
  // Below the physics' sleep tolerance (2 degrees per second) the motor just holds: a new
  // speed every step would keep a parked vehicle awake for good.
  if (std::abs(speed) < 2.0f) speed = 0.0f;
  hitch->motor.motorSpeed = speed;
}

void Trailer::FixedUpdate() {
  if (crushed_) return;
  SyncModel();
  CentreHitch();
  Rigidbody2D* wheel = trailerPhysics.wheel.get();
  if (wheel) {
    if (Bike* bike = Bike::instance.get())
      if (Rigidbody2D* back = bike->bikePhysics.backWheel.get()) {
        // The spins are compared with their signs: a back wheel at -100 gives a cap of -195, so a
        // trailer wheel at -150 is set to -195 and one at -250 keeps its spin.
        float spin = wheel->angularVelocity(), cap = 1.95f * back->angularVelocity();
        // Parked at the customer the cap is applied only where it bites: setting a spin keeps
        // the wheel awake, and the vehicle is meant to fall asleep there.
        if (!bike->stopping || cap < spin) wheel->SetAngularVelocity(std::min(spin, cap));
      }
  }
  GameObject* shadow = trailerGraphics.shadow.get();
  GameObject* axel = trailerGraphics.axel.get();
  if (shadow && axel) {
    glm::vec2 from = glm::vec2(axel->transform().position());
    auto hit = platform::Physics2D::Raycast(from, {0.0f, -1.0f}, platform::Physics2D::kInfinity, groundMask);
    if (hit) {
      shadow->transform().SetPosition({hit.point.x, hit.point.y + shadowLift, 0.0f});
      // A level road's normal points at 90 degrees, so taking 90 off gives a tilt of 0.
      float target = std::atan2(hit.normal.y, hit.normal.x) / kRad - 90.0f;
      float z = RideMath::SmoothDampAngle(shadow->transform().eulerAngleZ(), target, shadowRotationVelocity, 0.1f,
                                          9999.0f, platform::Time::fixedDeltaTime());
      shadow->transform().SetEulerAngles({0.0f, 0.0f, z});
    }
  }
}

void Trailer::LateUpdate() {
  // The bodies' drawn poses are interpolated between steps; follow them for a smooth picture.
  if (!crushed_) SyncModel();
}

void Trailer::Crush() {
  if (crushed_) return;
  Zenn::Haptics::Heavy();
  if (crushSound) Zenn::SFX::PlayClip(crushSound);
  if (auto* shaker = platform::CameraShaker::instance()) shaker->ShakeOnce(5.0f, 3.0f, 0.2f, 0.5f);
  if (auto* hitch = FirstHinge(gameObject())) GameObject::Destroy(hitch);
  glm::vec2 bottom{0.0f};
  if (Rigidbody2D* wheel = trailerPhysics.wheel.get()) {
    float r = 0.0f;
    if (auto* circle = wheel->GetComponent<platform::CircleCollider2D>())
      r = circle->radius * wheel->transform().lossyScale().y;
    // The lowest point of the wheel, so that the squash below presses the trailer down onto the
    // ground and not towards its middle.
    bottom = glm::vec2(wheel->transform().position()) - glm::vec2(0.0f, r);
  } else {
    bottom = glm::vec2(transform().position());
  }
  GameObject* pivot = GameObject::Create("Crush Pivot");
  pivot->transform().SetPosition({bottom.x, bottom.y, 0.0f});
  // A copy, since reparenting changes the trailer's own list of children during the loop.
  std::vector<platform::Transform*> children = transform().children();
  for (platform::Transform* c : children) {
    c->SetParent(&pivot->transform(), true);
    if (auto* rb = c->gameObject()->GetComponent<Rigidbody2D>()) GameObject::Destroy(rb);
  }
  // Scaled only once the children hang on the pivot: a point 1 unit above it ends up at 0.2.
  pivot->transform().SetLocalScale({1.0f, 0.2f, 1.0f});
  crushed_ = true;
  // Slots that Init switched off are inactive and are passed over.
  for (auto& p : pizzas)
    if (p && p->gameObject()->activeInHierarchy()) p->KillPizza();
}

// Records the lid's present local positions as those of the big trailer, so the lid must already
// be placed for that size.
void Trailer::SuckPoints() {
  if (trailerGraphics.lid) bigTrailer.lidGraphicsPosition = trailerGraphics.lid->transform().localPosition();
  if (trailerPhysics.lid) bigTrailer.lidPhysicsPosition = trailerPhysics.lid->transform().localPosition();
}

}  // namespace game
