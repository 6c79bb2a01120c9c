#pragma once
// What every kitchen scene is set on: its light, its camera, the counter, meshes placed as
// objects with soft shadows, and the display canvas (laid out for a 1080 x 1920 screen).
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace game::KitchenStage {

// Light for the camera that looks straight down at the counter: warm, from the upper left
// and in front, so shadows fall to the lower right.
void CounterLight();
// Light for the ovens' three-quarter view.
void OvenLight();
// The camera looking straight down at the counter (along +z), orthographic, centred a little
// above the dough (by `lift`) so the display at the top has room.
platform::Camera* CounterCamera(float orthographicSize, float lift = 0.0f);
// A camera from in front and a little above, looking at `lookAt`.
platform::Camera* OvenCamera(const glm::vec3& eye, const glm::vec3& lookAt, float orthographicSize);

// An object drawing `mesh` (with an optional material), under `parent`.
platform::GameObject* Model(const std::string& name, platform::Transform* parent, std::shared_ptr<platform::Mesh> mesh,
                            std::shared_ptr<platform::Material> material = nullptr);
// A soft round shadow (a blurred disc of `radius` in x and y) lying in the object's x-y
// plane, under parent; drawn before the other blended things.
platform::GameObject* SoftShadow(const std::string& name, platform::Transform* parent, glm::vec2 radius,
                                 float alpha = 0.55f);
// The world size of the soft shadow's picture at scale 1.
float SoftShadowSize();
// The blended material of shadows and dust.
std::shared_ptr<platform::Material> Blended();
// The unlit material of flames and glowing things.
std::shared_ptr<platform::Material> Glowing();

// The dough counter with its props around the edges; returns its root.
platform::GameObject* Counter();

// A window template used as the scene's display, its scaler matched to the screen's shape
// (width on phones, height on tablets). nullptr (logged) when the template is missing.
platform::GameObject* Hud(const std::string& templateName);
// A display part by path, logged when missing.
platform::GameObject* Find(platform::GameObject* root, const std::string& path);
template <typename T>
T* Part(platform::GameObject* root, const std::string& path) {
  platform::GameObject* g = Find(root, path);
  return g ? g->GetComponent<T>() : nullptr;
}

// A shadow on the counter that follows an object's position (offset away from the light)
// and its size in x and y, without turning with it.
class ShadowOf : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;
  glm::vec3 offset{0.35f, -0.45f, 0.0f};
  float sizePerScale = 1.0f;  // shadow scale per unit of the target's x scale
  void LateUpdate() override;
};

// A flame that licks up and down (on unscaled time, so it never freezes).
class Flicker : public platform::Component {
 public:
  float phase = 0.0f;
  float amount = 0.15f;
  glm::vec3 baseScale{1.0f};
  void Start() override;
  void Update() override;
};

}  // namespace game::KitchenStage
