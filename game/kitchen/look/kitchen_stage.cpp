/*
 * Sets up the surroundings of a kitchen scene: global light, a main camera, the dressed counter
 * and the display canvas, plus two components that move shadows and flames each frame. Each light
 * function resets the one shared RenderSettings before filling it, so the last call decides the
 * look of the whole scene. Counter places its objects through Model and SoftShadow and keeps its
 * meshes in function statics. The counter camera sits at negative z and looks along +z, so a
 * smaller z is nearer the viewer.
 */
#include "game/kitchen/look/kitchen_stage.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/kitchen/look/kitchen_models.h"
#include "platform/core/core.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite_renderer.h"
#include "game/kitchen/look/kitchen_sprites.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_template.h"
#include "zenn/aspect.h"

namespace game::KitchenStage {

using platform::GameObject;

void CounterLight() {
  auto& look = platform::RenderSettings::Get();
  look = platform::RenderSettings{};
  look.lightDirection = glm::normalize(glm::vec3(0.45f, -0.55f, 0.75f));
  look.lightColor = {1.0f, 0.95f, 0.85f};
  look.lightIntensity = 0.6f;
  look.lightWrap = 0.4f;
  look.ambientSky = {0.58f, 0.55f, 0.52f};
  look.ambientGround = {0.5f, 0.46f, 0.42f};
  look.rimStrength = 0.05f;
}

void OvenLight() {
  auto& look = platform::RenderSettings::Get();
  look = platform::RenderSettings{};
  look.lightDirection = glm::normalize(glm::vec3(0.5f, -0.7f, 0.5f));
  look.lightColor = {1.0f, 0.94f, 0.84f};
  look.lightIntensity = 0.6f;
  look.ambientSky = {0.6f, 0.58f, 0.56f};
  look.ambientGround = {0.42f, 0.38f, 0.35f};
}

platform::Camera* CounterCamera(float size, float lift) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  // With clip planes at 1 and 120, standing at z = -60 shows depths from -59 to 60. The view is
  // orthographic, so this distance does not change the size of things.
  go->transform().SetPosition({0.0f, lift, -60.0f});
  auto* cam = go->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->nearClipPlane = 1.0f;
  cam->farClipPlane = 120.0f;
  cam->backgroundColor = {0.55f, 0.37f, 0.22f, 1.0f};
  cam->postProcessing.enabled = true;
  cam->postProcessing.saturation = 8.0f;
  cam->postProcessing.contrast = 6.0f;
  return cam;
}

platform::Camera* OvenCamera(const glm::vec3& eye, const glm::vec3& lookAt, float size) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform().SetPosition(eye);
  // `eye` and `lookAt` must differ, since a zero vector cannot be normalised, and the view must
  // not run straight up or down, parallel to the up vector.
  go->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - eye), glm::vec3(0.0f, 1.0f, 0.0f)));
  auto* cam = go->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 200.0f;
  cam->backgroundColor = {0.96f, 0.9f, 0.8f, 1.0f};
  cam->postProcessing.enabled = true;
  cam->postProcessing.saturation = 8.0f;
  cam->postProcessing.contrast = 6.0f;
  return cam;
}

GameObject* Model(const std::string& name, platform::Transform* parent, std::shared_ptr<platform::Mesh> mesh,
                  std::shared_ptr<platform::Material> material) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
  return g;
}

float SoftShadowSize() { return 1.0f; }  // the shadow picture is one unit across

GameObject* SoftShadow(const std::string& name, platform::Transform* parent, glm::vec2 radius, float alpha) {
  GameObject* g = GameObject::Create(name, parent);
  auto* r = g->AddComponent<platform::SpriteRenderer>();
  r->sprite = KitchenSprites::Shadow();
  r->color = {0.25f, 0.12f, 0.04f, alpha};
  r->sortingOrder = -10;
  float size = SoftShadowSize();
  // The scale is a diameter, hence the doubling: with a picture one unit across, radii of {5.2,
  // 1.0} give a scale of {10.4, 2.0}.
  g->transform().SetLocalScale({2.0f * radius.x / size, 2.0f * radius.y / size, 1.0f});
  return g;
}

std::shared_ptr<platform::Material> Blended() {
  static auto m = [] {
    auto mat = std::make_shared<platform::Material>("Sprite");
    mat->name = "Kitchen Shadow";
    mat->renderQueue = 3000;
    return mat;
  }();
  return m;
}

std::shared_ptr<platform::Material> Glowing() {
  static auto m = [] {
    auto mat = std::make_shared<platform::Material>("Unlit");
    mat->name = "Kitchen Glow";
    return mat;
  }();
  return m;
}

GameObject* Counter() {
  // Meshes are built once per run and shared by every visit to the kitchen.
  static auto counter = KitchenModels::Counter(64.0f, 80.0f);
  static auto flour = KitchenModels::FlourDust(6.5f);
  static auto pin = KitchenModels::RollingPin();
  static auto bowl = KitchenModels::FlourBowl();
  static auto tomato = KitchenModels::Tomato(1.0f);
  static auto basil = KitchenModels::BasilSprig();
  static auto towel = KitchenModels::TeaTowel();
  static auto oil = KitchenModels::OilBottle();

  GameObject* root = GameObject::Create("Counter");
  Model("Counter Top", &root->transform(), counter);
  Model("Flour", &root->transform(), flour, Blended());
  // Soft dustings of flour where the dough has been worked.
  const glm::vec3 dustings[] = {{-4.5f, 2.5f, 2.2f}, {3.8f, -3.2f, 2.6f}, {1.5f, 4.6f, 1.6f}, {-2.6f, -5.0f, 1.8f},
                                {5.4f, 2.2f, 1.4f},  {-5.8f, -1.8f, 1.3f}, {0.4f, -1.0f, 3.2f}};
  for (const glm::vec3& d : dustings) {
    // Here `d.z` is a radius, not a depth: {3.8, -3.2, 2.6} becomes a patch with radii 2.6 and
    // 2.21, turned by 152 degrees. Taking the turn from x varies the patches without random
    // numbers.
    GameObject* g = SoftShadow("Dusting", &root->transform(), {d.z, d.z * 0.85f}, 0.16f);
    g->transform().SetLocalPosition({d.x, d.y, -0.006f});
    g->transform().SetLocalEulerAngles({0.0f, 0.0f, d.x * 40.0f});
    // SoftShadow tints its sprite dark brown, so the colour is replaced to make the same blurred
    // disc pass for flour.
    g->GetComponent<platform::SpriteRenderer>()->color = {1.0f, 1.0f, 0.97f, 0.16f};
  }
  struct Prop {
    const char* name;
    std::shared_ptr<platform::Mesh> mesh;
    glm::vec3 at;
    float degrees;
    glm::vec2 shadow;  // radii; zero for none
  };
  const Prop props[] = {
      {"Tea Towel", towel, {-10.5f, 15.5f, 0.0f}, 18.0f, {0.0f, 0.0f}},
      {"Rolling Pin", pin, {6.0f, 15.2f, 0.0f}, -24.0f, {5.2f, 1.0f}},
      {"Flour Bowl", bowl, {-8.2f, -14.6f, 0.0f}, 0.0f, {3.1f, 3.1f}},
      {"Tomato A", tomato, {7.6f, -13.4f, 0.0f}, 20.0f, {1.15f, 1.15f}},
      {"Tomato B", tomato, {9.4f, -15.2f, 0.0f}, 80.0f, {1.15f, 1.15f}},
      {"Basil", basil, {-7.6f, 12.2f, 0.0f}, 35.0f, {0.0f, 0.0f}},
      {"Oil", oil, {9.2f, 11.0f, 0.0f}, 0.0f, {1.3f, 1.3f}},
  };
  for (const Prop& p : props) {
    if (p.shadow.x > 0.0f) {
      GameObject* sh = SoftShadow(std::string(p.name) + " Shadow", &root->transform(), p.shadow * 1.2f, 0.55f);
      // Shifted right and down, the way the counter light travels, and a little towards the
      // camera: at -0.01 it lies above the dustings at -0.006. The shift is in the counter's axes,
      // so it does not turn with the prop.
      sh->transform().SetLocalPosition(p.at + glm::vec3(0.55f, -0.75f, -0.01f));
      sh->transform().SetLocalEulerAngles({0.0f, 0.0f, p.degrees});
    }
    GameObject* g = Model(p.name, &root->transform(), p.mesh);
    g->transform().SetLocalPosition(p.at);
    g->transform().SetLocalEulerAngles({0.0f, 0.0f, p.degrees});
  }
  return root;
}

GameObject* Hud(const std::string& templateName) {
  GameObject* hud = platform::UiTemplate::Instantiate(templateName);
  if (!hud) return nullptr;
  if (auto* scaler = hud->GetComponent<platform::CanvasScaler>())
    scaler->matchWidthOrHeight = Zenn::Aspect::aspect() < Zenn::Aspect::kPhoneTabletBoundary ? 0.0f : 1.0f;
  return hud;
}

GameObject* Find(GameObject* root, const std::string& path) {
  // A null root returns without a log, so Hud's result can be passed straight in and a missing
  // template does not add an error for each part.
  if (!root) return nullptr;
  platform::Transform* t = root->transform().Find(path);
  if (!t) {
    platform::Debug::LogError("Error - the kitchen display \"" + root->name + "\" has no part \"" + path + "\"");
    return nullptr;
  }
  return t->gameObject();
}

// The position is the target's world position but the size comes from its local scale, so scaling
// the target's parent does not resize the shadow. With `sizePerScale` 1.2, a target scaled to 2
// gives a shadow scaled to 2.4. Once the target is gone, the shadow stays as it last was.
void ShadowOf::LateUpdate() {
  if (!target) return;
  const glm::vec3 s = target->transform().localScale();
  transform().SetPosition(target->transform().position() + offset);
  transform().SetLocalScale({s.x * sizePerScale, s.y * sizePerScale, 1.0f});
}

// Replaces any `baseScale` set beforehand. Update then writes the scale from it, so a flame must
// be sized on its transform before this runs.
void Flicker::Start() { baseScale = transform().localScale(); }

void Flicker::Update() {
  float t = platform::Time::unscaledTime() * 9.0f + phase;
  // The weights 0.6 and 0.4 add up to 1, so `k` stays within 1 plus or minus `amount`. The second,
  // faster sine breaks up the rhythm.
  float k = 1.0f + amount * (0.6f * std::sin(t) + 0.4f * std::sin(t * 2.3f + 1.0f));
  // Width changes half as much as height, and the opposite way: at `k` 1.15 the flame is 1.15
  // times as tall and 0.925 times as wide.
  transform().SetLocalScale({baseScale.x * (2.0f - k) * 0.5f + baseScale.x * 0.5f, baseScale.y * k, baseScale.z});
}

}  // namespace game::KitchenStage
