/*
 * Draws a countdown ring on a camera-facing quad. Create assembles the object: a sprite on a plain
 * quad shared by the rings, a ring material of its own, and the timer component. Update lowers the
 * remaining fraction i once the camera is near enough, then shows it twice, as a colour from the
 * gradient and as an angle in the material.
 */
#include "game/ride/people/customer_timer.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace game {

platform::Gradient CustomerTimer::DefaultGradient() {
  platform::Gradient g;
  g.keys = {{0.0f, {0.93f, 0.25f, 0.2f, 1.0f}}, {0.5f, {1.0f, 0.7f, 0.15f, 1.0f}}, {1.0f, {0.25f, 0.8f, 0.3f, 1.0f}}};
  return g;
}

void CustomerTimer::Start() { i = 1.0f; }

void CustomerTimer::Update() {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return;
  // The ring always faces the camera, so it reads as a clock face and not a sliver.
  transform().SetRotation(cam->transform().rotation());
  // Distance counts along x only, and i stays as it is until then.
  if (cam->transform().position().x < transform().position().x - 30.0f) return;
  // At 10 seconds, a 0.02 s frame takes 0.002 off i. A duration of zero or less empties the ring
  // at once, without dividing by it.
  if (duration > 0.0f) i = std::max(i - platform::Time::deltaTime() / duration, 0.0f);
  else i = 0.0f;
  auto* sprite = GetComponent<platform::SpriteRenderer>();
  if (!sprite) return;
  sprite->color = gradient.Evaluate(i);
  // The spent part in degrees: i = 0.25 gives 270.
  if (platform::Material* m = sprite->material()) m->SetFloat("_Arc1", (1.0f - i) * 360.0f);
}

platform::GameObject* CustomerTimer::Create(platform::Transform* parent, const glm::vec3& localPosition) {
  auto* g = platform::GameObject::Create("Customer Timer", parent);
  g->transform().SetLocalPosition(localPosition);
  auto* sprite = g->AddComponent<platform::SpriteRenderer>();
  // A plain quad whose texture coordinates run 0..1: the ring shader draws by them.
  static std::shared_ptr<platform::Sprite> quad = [] {
    auto tex = std::make_shared<platform::Texture>(8, 8);
    tex->name = "ride/ring-quad";
    std::fill(tex->pixels().begin(), tex->pixels().end(), uint8_t{255});
    tex->MarkDirty();
    return platform::Sprite::Create(tex);
  }();
  sprite->sprite = quad;
  sprite->drawMode = platform::SpriteRenderer::DrawMode::Sliced;
  sprite->size = {kSize, kSize};
  auto mat = std::make_shared<platform::Material>("CustomerRing");
  mat->renderQueue = 3000;
  mat->SetFloat("_Arc1", 0.0f);
  sprite->SetSharedMaterial(mat);
  auto* timer = g->AddComponent<CustomerTimer>();
  // Update sets no colour while the camera is still far off, so the full-ring colour goes on here.
  sprite->color = timer->gradient.Evaluate(1.0f);
  return g;
}

}  // namespace game
