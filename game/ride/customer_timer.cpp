/*
 * Runs a customer's ring down from full to empty over `duration` seconds, recolouring it from the
 * gradient as it goes. The countdown holds while the camera is more than 30 units to the left of
 * the timer.
 */
#include "game/ride/customer_timer.h"

#include <algorithm>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_sprites.h"

namespace game {

void CustomerTimer::Start() { i = 1.0f; }

void CustomerTimer::Update() {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return;
  if (cam->transform().position().x < transform().position().x - 30.0f) return;
  // With a duration of 20, a frame of 0.02 s takes off 0.001. A duration of zero or less empties
  // the ring at once instead of dividing by it.
  if (duration > 0.0f) i = std::max(i - platform::Time::deltaTime() / duration, 0.0f);
  else i = 0.0f;
  auto* sprite = GetComponent<platform::SpriteRenderer>();
  if (!sprite) return;
  sprite->color = gradient.Evaluate(i);
  if (platform::Material* m = sprite->material()) m->SetFloat("_Arc1", (1.0f - i) * 360.0f);
}

platform::GameObject* CustomerTimer::Create(platform::Transform* parent, const glm::vec3& localPosition) {
  auto* g = platform::GameObject::Create("Customer Timer", parent);
  g->transform().SetLocalPosition(localPosition);
  auto* sprite = g->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = platform::UiSprites::Get("White");
  // Each timer makes its own material, because _Arc1 differs from ring to ring.
  auto mat = std::make_shared<platform::Material>("CustomerRing");
  mat->renderQueue = 3000;
  mat->SetFloat("_Arc1", 0.0f);
  sprite->SetSharedMaterial(mat);
  auto* timer = g->AddComponent<CustomerTimer>();
  sprite->color = timer->gradient.Evaluate(1.0f);
  return g;
}

}  // namespace game
