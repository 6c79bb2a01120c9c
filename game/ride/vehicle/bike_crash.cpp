// The crash: once only, the rider becomes a ragdoll, the wheels and trailers come loose, a
// short blast pushes the parts apart, the camera shakes, and the world freezes grey and comes
// back to colour and speed within a second of real time. A second later (game time) the ride
// starts again.
#include <vector>

#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ragdoll.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/analytics.h"
#include "platform/services/camera_shake.h"
#include "zenn/co.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace game {
namespace {

void Grade(platform::Camera* cam, float f) {
  platform::Time::SetTimeScale(f);
  platform::Time::SetFixedDeltaTime(0.02f * f);
  if (!cam) return;
  cam->postProcessing.saturation = -100.0f * (1.0f - f);
  cam->postProcessing.contrast = 100.0f * (1.0f - f);
}

}  // namespace

void Bike::Die(const glm::vec3& collisionPosition) {
  if (dead) return;
  platform::Analytics::GameFinished(false, 0.0);
  if (hitSound) Zenn::SFX::PlayClip(hitSound);
  Zenn::Haptics::Heavy();
  // The reload belongs to this ride: when the ride has gone already (the player restarted
  // it in the meantime), there is nothing left to reload.
  platform::Ref<Bike> self(this);
  Zenn::Co::Wait(1.0f)->Then([self] {
    if (self && reloadRide) reloadRide();
  });

  dead = true;
  for (auto& ref : bikeGraphics.skidTrails)
    if (ref) ref->emitting = false;

  // The rider lets go: the ragdoll takes over from the seated model, moving as the rider was.
  glm::vec2 riderVelocity{0.0f};
  float riderSpin = 0.0f;
  if (platform::Rigidbody2D* body = bikePhysics.mario.get()) {
    riderVelocity = body->velocity();
    riderSpin = body->angularVelocity();
  }
  if (mario) mario->SetActive(false);
  if (ragdoll) {
    ragdoll->SetActive(true);
    ragdoll->transform().SetParent(nullptr, true);
    if (auto* r = ragdoll->GetComponent<Ragdoll>())
      for (platform::Rigidbody2D* part : r->Bodies()) {
        part->SetVelocity(riderVelocity);
        part->SetAngularVelocity(riderSpin);
      }
  }
  if (platform::Rigidbody2D* body = bikePhysics.mario.get()) body->gameObject()->SetActive(false);

  // The suspension forks stay with the frame they belong to and tumble with it.
  if (platform::GameObject* frameModel = bikeGraphics.bike.get())
    for (BikeGraphics::Wheel* w : {&bikeGraphics.frontWheel, &bikeGraphics.backWheel})
      if (platform::GameObject* shock = w->shock.get()) shock->transform().SetParent(&frameModel->transform(), true);

  // Wheels and trailers come loose.
  for (platform::Rigidbody2D* wheel : {bikePhysics.backWheel.get(), bikePhysics.frontWheel.get()})
    if (wheel)
      for (auto* spring : wheel->gameObject()->GetComponents<platform::SpringJoint2D>()) platform::GameObject::Destroy(spring);
  for (auto& ref : trailers)
    if (Trailer* t = ref.get())
      if (platform::Rigidbody2D* frame = t->trailerPhysics.frame.get())
        if (auto* hitch = frame->GetComponent<platform::HingeJoint2D>()) platform::GameObject::Destroy(hitch);

  // A short blast at the point of impact.
  if (explosion) {
    explosion->transform().SetPosition(collisionPosition);
    explosion->SetActive(true);
    platform::Ref<platform::PointEffector2D> effector = explosion->GetComponent<platform::PointEffector2D>();
    Zenn::Co::Wait(explosionPushTime)->Then([effector] {
      if (effector) effector->SetEnabled(false);
    });
  }

  if (auto* shaker = platform::CameraShaker::instance()) shaker->ShakeOnce(5.0f, 3.0f, 0.2f, 1.0f);

  // Grey, hard and frozen at once; colour and speed come back over one real second.
  platform::Camera* cam = postProcessingLayer ? postProcessingLayer.get() : platform::Camera::main();
  platform::Ref<platform::Camera> camRef = cam;
  if (cam) cam->postProcessing.enabled = true;
  Grade(cam, 0.0f);
  Zenn::Co::Animate(1.0f, [self, camRef](float f) {
    if (self) Grade(camRef.get(), f);
  })->Unscaled();
}

}  // namespace game
