// The scene "Menu": the pizzeria diorama under a warm sky, the hand holding the phone, and
// the controller that brings the music, the Menu popup, the stars and the sign.
#include "game/menus/menu_scenes.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "game/menus/hand_holding_phone.h"
#include "game/menus/menu_autoplay.h"
#include "game/menus/menu_controller.h"
#include "game/menus/pizzeria_diorama.h"
#include "game/menus/menu_sprites.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "zenn/aspect.h"

namespace game {
namespace {

using platform::GameObject;

// Half the view's height that shows the diorama's width on any portrait screen.
float MenuCameraSize() {
  const float aspect = std::max(0.3f, Zenn::Aspect::aspect());
  return std::clamp(5.1f / aspect, 7.6f, 12.0f);
}

void BuildSky(float camY, float size) {
  // Bands from a pale horizon up to a deeper blue, far behind everything.
  platform::MeshBuilder b;
  const glm::vec4 low(1.0f, 0.89f, 0.72f, 1.0f), high(0.47f, 0.74f, 0.93f, 1.0f);
  const int bands = 12;
  const float height = size * 2.4f, bottom = camY - size * 0.4f;
  for (int i = 0; i < bands; ++i) {
    float f = static_cast<float>(i) / (bands - 1);
    b.SetColor(glm::mix(low, high, std::sqrt(f)))
        .Push({0.0f, bottom + height * (i + 0.5f) / bands, 60.0f})
        .AddBox({80.0f, height / bands + 0.02f, 0.2f});
    b.Pop();
  }
  // A few soft clouds.
  const glm::vec3 clouds[] = {
      {-4.5f, camY + size * 0.55f, 55.0f}, {5.0f, camY + size * 0.72f, 55.0f}, {0.5f, camY + size * 0.9f, 55.0f}};
  for (const auto& c : clouds)
    for (int k = 0; k < 3; ++k) {
      b.SetColor({1.0f, 1.0f, 1.0f, 1.0f}).Push(c + glm::vec3(-0.9f + 0.9f * k, k == 1 ? 0.35f : 0.0f, 0.0f),
                                                  glm::vec3(0.0f), {1.4f, 0.8f, 0.3f});
      b.AddSphere(k == 1 ? 0.9f : 0.7f, 1);
      b.Pop();
    }
  GameObject* sky = GameObject::Create("Sky");
  sky->AddComponent<platform::MeshRenderer>(b.Build("Sky"), std::make_shared<platform::Material>("Unlit"));
}

void BuildMenu() {
  auto& look = platform::RenderSettings::Get();
  look = platform::RenderSettings{};
  look.lightDirection = glm::normalize(glm::vec3(0.55f, -0.7f, 0.45f));
  look.lightIntensity = 0.62f;
  look.ambientSky = {0.64f, 0.66f, 0.72f};
  look.ambientGround = {0.46f, 0.4f, 0.36f};

  const float size = MenuCameraSize();
  // The hand stays at its own height; the view is placed so that it comes in low on screen.
  const float camY = HandHoldingPhone::kShownY + 0.52f * size;
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform().SetPosition({0.0f, camY, -20.0f});
  auto* cam = camGo->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 100.0f;
  cam->backgroundColor = {0.47f, 0.74f, 0.93f, 1.0f};
  BuildSky(camY, size);

  PizzeriaDiorama diorama = PizzeriaDiorama::Build();
  // The shop stands in the upper middle, the phone's hand comes in from the bottom right.
  diorama.root->transform().SetPosition({0.5f, camY - 3.1f, 10.0f});
  HandHoldingPhone::Build({2.6f, HandHoldingPhone::kShownY, -12.0f});

  MenuSprites::EnsureRegistered();
  GameObject* go = GameObject::Create("Menu Controller");
  auto* menu = go->AddComponent<MenuController>();
  menu->starContainer = diorama.starContainer;
  menu->nowHiring = diorama.nowHiring;
  go->AddComponent<MenuAutoplay>();
}

}  // namespace

void RegisterMenuScene() { platform::SceneManager::Register("Menu", BuildMenu); }

}  // namespace game
