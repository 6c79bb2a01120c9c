// The bike's graphics that are not just following a body: crank and pedals, the spokes, and
// the skid marks.
#include <cmath>

#include "game/ride/vehicle/bike.h"
#include "platform/core/core.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/material.h"
#include "platform/render/trail_renderer.h"
#include "zenn/co.h"

namespace game {

void Bike::BikeGraphics::SetPedalRotation(float angle) {
  // The crank turns about its axle; the pedals turn back by as much, so they stay level.
  if (pedals) pedals->transform().SetLocalEulerAngles({0.0f, 0.0f, angle - 25.0f});
  for (auto* p : {pedalLeft.get(), pedalRight.get()})
    if (p) p->transform().SetLocalEulerAngles({0.0f, 0.0f, -angle});
}

void Bike::BikeGraphics::UpdateSpokes(bool braking) {
  if (!owner) return;
  if (owner->dead || braking) {
    if (spokesMaterial) spokesMaterial->SetFloat("_Angle", 0.0f);
    if (owner->dead) return;
    // Locked wheels: the spokes stand still where they were.
    for (Wheel* w : {&frontWheel, &backWheel})
      if (w->spokes) {
        glm::vec3 e = w->spokes->transform().eulerAngles();
        w->spokes->transform().SetEulerAngles({e.x, e.y, w->spokesAngle});
      }
    return;
  }
  for (Wheel* w : {&frontWheel, &backWheel})
    if (w->spokes) w->spokesAngle = w->spokes->transform().eulerAngleZ();
  if (spokesMaterial)
    if (auto* front = owner->bikePhysics.frontWheel.get())
      spokesMaterial->SetFloat("_Angle", std::fabs(front->angularVelocity()) / 50.0f);
}

void Bike::SetSkidEmitting(bool on) {
  for (auto& ref : bikeGraphics.skidTrails) {
    platform::TrailRenderer* trail = ref.get();
    if (!trail || trail->emitting == on) continue;
    if (on && trail->positionCount() > 0) {
      // A new mark after a gap: leave the old one on the road to fade, and draw a fresh one,
      // so the two are not joined across the jump.
      platform::GameObject* old = trail->gameObject();
      platform::GameObject* fresh = platform::GameObject::Create(old->name, old->transform().parent());
      fresh->transform().SetPosition(old->transform().position());
      auto* t = fresh->AddComponent<platform::TrailRenderer>();
      t->time = trail->time;
      t->startWidth = trail->startWidth;
      t->endWidth = trail->endWidth;
      t->colorGradient = trail->colorGradient;
      t->minVertexDistance = trail->minVertexDistance;
      t->materials = trail->materials;
      t->sortingOrder = trail->sortingOrder;
      trail->emitting = false;
      platform::Ref<platform::GameObject> leftBehind = old;
      Zenn::Co::Wait(trail->time + 0.5f)->Then([leftBehind] {
        if (leftBehind) platform::GameObject::Destroy(leftBehind.get());
      });
      ref = t;
      trail = t;
    }
    trail->emitting = on;
  }
}

}  // namespace game
