/*
 * Builds a phone and the hand that holds it from simple shapes, and moves the two as one. Build
 * nests root, Model, then Phone (with its Screen) and Hand; the component sits on the root, so
 * turning or moving the root carries everything. Each frame Update turns the root by three
 * separate noise readings, while AnimateOut runs beside it and changes only the position.
 */
#include "game/menus/hand_holding_phone.h"

#include <cmath>

#include "game/menus/phone_screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "zenn/co.h"
#include "zenn/noise.h"

namespace game {
namespace {

using glm::vec3;
using glm::vec4;
using platform::GameObject;
using platform::MeshBuilder;

// Splits 0xRRGGBB into an opaque colour in 0..1: 0xe0392b gives about (0.88, 0.22, 0.17, 1).
vec4 Rgb(int hex) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f};
}
void Box(MeshBuilder& b, const vec3& at, const vec3& size, const vec4& c, const vec3& euler = vec3(0.0f)) {
  b.SetColor(c).Push(at, euler).AddBox(size);
  b.Pop();
}
// A finger or thumb from a to b (in the x-y plane at a's depth), rounded at both ends.
void Capsule(MeshBuilder& b, const vec3& a, const vec3& e, float r, const vec4& c) {
  glm::vec3 d = e - a;
  float len = glm::length(d);
  // Turns local +y onto d in the x-y plane: d = (1, 0), pointing right, gives -90 degrees.
  float angle = glm::degrees(std::atan2(-d.x, d.y));
  b.SetColor(c).Push(a, {0, 0, angle}).AddCylinder(r, len, 8);
  b.AddSphere(r, 1);
  // Pushed inside the first transform, so the far end is simply len along local y; hence the two
  // pops.
  b.Push({0, len, 0}).AddSphere(r, 1);
  b.Pop();
  b.Pop();
}

}  // namespace

float HandHoldingPhone::Axis::Get() const {
  float n = Zenn::Noise::Perlin(platform::Time::timeSinceLevelLoad() * speed, seed);
  // Noise of 0.5 is the rest angle; with size 3, n = 0.75 gives 1.5 degrees.
  return -size + 2.0f * size * n;
}

HandHoldingPhone* HandHoldingPhone::Build(const glm::vec3& position) {
  GameObject* root = GameObject::Create("Hand Holding Phone");
  root->transform().SetPosition(position);
  GameObject* model = GameObject::Create("Model", &root->transform());
  // The fixed tilt sits on this child because Update overwrites the root's own angles each frame.
  model->transform().SetLocalEulerAngles({0, 0, -7});

  MeshBuilder b;
  const vec4 body = Rgb(0x2a2c33), bezel = Rgb(0x111216);
  Box(b, {0, 0, 0}, {2.3f, 4.5f, 0.26f}, body);
  Box(b, {0, 0, -0.12f}, {2.16f, 4.36f, 0.04f}, bezel);
  Box(b, {0, 2.02f, -0.15f}, {0.5f, 0.09f, 0.02f}, Rgb(0x2e3038));
  Box(b, {1.17f, 0.9f, 0}, {0.05f, 0.5f, 0.12f}, Rgb(0x3a3d45));
  GameObject* phone = GameObject::Create("Phone", &model->transform());
  phone->AddComponent<platform::MeshRenderer>(b.Build("Phone"));

  auto screenMat = std::make_shared<platform::Material>("Unlit");
  screenMat->mainTexture = PhoneScreen::Texture();
  GameObject* screen = GameObject::Create("Screen", &phone->transform());
  // The bezel's front face is at z = -0.14, so the screen lies 0.005 in front of it and is not
  // hidden.
  screen->transform().SetLocalPosition({0, -0.05f, -0.145f});
  screen->AddComponent<platform::MeshRenderer>(MeshBuilder::Quad({2.0f, 4.0f}), screenMat);

  // The player's right hand: the palm behind the phone with its heel showing below, the
  // fingertips round the left edge, the thumb across the lower right of the screen, and the
  // arm in the delivery jacket's red sleeve going off the bottom of the screen.
  const vec4 skin = Rgb(0xf2c29c), skinDark = Rgb(0xe3aa82), nail = Rgb(0xf8d8c4), sleeve = Rgb(0xe0392b);
  Capsule(b, {-0.55f, -2.45f, 0.35f}, {1.05f, -2.55f, 0.35f}, 0.62f, skin);
  for (int i = 0; i < 4; ++i) {
    float y = -0.3f - i * 0.5f;
    // The fingers thin out downwards, from radius 0.2 to 0.164, in alternating tones that keep
    // them apart.
    Capsule(b, {-1.32f, y + 0.04f, -0.02f}, {-1.0f, y - 0.04f, -0.2f}, 0.2f - 0.012f * i, i % 2 ? skin : skinDark);
  }
  Capsule(b, {1.35f, -2.25f, -0.1f}, {0.66f, -1.15f, -0.28f}, 0.25f, skin);
  Box(b, {0.73f, -1.25f, -0.5f}, {0.26f, 0.22f, 0.06f}, nail, {0, 0, 32});
  b.SetColor(skin).Push({0.35f, -2.6f, 0.35f}, {0, 0, 165}).AddFrustum(0.78f, 0.82f, 1.3f, 12);
  b.Pop();
  b.SetColor(Rgb(0xffffff)).Push({0.68f, -3.83f, 0.35f}, {0, 0, 165}).AddFrustum(0.9f, 0.92f, 0.3f, 12);
  b.Pop();
  b.SetColor(sleeve).Push({0.76f, -4.1f, 0.35f}, {0, 0, 165}).AddFrustum(0.96f, 1.08f, 4.0f, 12);
  b.Pop();
  GameObject* hand = GameObject::Create("Hand", &model->transform());
  hand->AddComponent<platform::MeshRenderer>(b.Build("Hand"));

  return root->AddComponent<HandHoldingPhone>();
}

void HandHoldingPhone::Awake() { instance = this; }

void HandHoldingPhone::OnDestroy() {
  // A hand destroyed after a newer one has woken must not clear the newer one's reference.
  if (instance == this) instance.reset();
}

void HandHoldingPhone::Update() { transform().SetLocalEulerAngles({x.Get(), y.Get(), z.Get()}); }

void HandHoldingPhone::AnimateOut() {
  if (animated) return;
  animated = true;
  platform::Ref<HandHoldingPhone> self(this);
  Zenn::Co::WaitOneFrame()
      ->Animate(
          kOutTime,
          [self](float f) {
            // The routine does not belong to the hand, which may be destroyed before the drop
            // ends.
            if (!self) return;
            glm::vec3 p = self->transform().position();
            // Worked from the constants, not the current height, so a hand standing anywhere but
            // kShownY would jump there first. Halfway, f = 0.5 gives -8.15.
            p.y = kShownY + (kHiddenY - kShownY) * f;
            self->transform().SetPosition(p);
          },
          Zenn::Co::Ease::In)
      ->Unscaled();
}

}  // namespace game
