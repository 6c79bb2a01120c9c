/*
 * Shared building blocks for props: cached shadow meshes and their one material, helpers that
 * create child objects, and road height and slope read from the path on the prop's parent.
 * FollowingShadow combines the first two with AutoShadow.
 */
#include "game/ride/traffic/prop_parts.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "game/ride/scenery/auto_shadow.h"
#include "game/ride/vehicle/ride_models.h"
#include "platform/core/debug.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh_builder.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/bezier_path.h"

namespace game::PropParts {

// One material serves every caller, so changing it on one shadow changes them all.
std::shared_ptr<platform::Material> ShadowMaterial() {
  static auto m = [] {
    auto mat = std::make_shared<platform::Material>("Sprite");
    mat->name = "Prop Shadow";
    mat->renderQueue = 3000;
    return mat;
  }();
  return m;
}

std::shared_ptr<platform::Mesh> Shadow(float rx, float rz, float alpha) {
  static std::mutex mutex;
  static std::map<std::tuple<float, float, float>, std::shared_ptr<platform::Mesh>> cache;
  // Held while the mesh is built too, so two threads asking for the same size get one mesh. The
  // key is the exact radii and alpha.
  std::lock_guard<std::mutex> lock(mutex);
  auto& m = cache[{rx, rz, alpha}];
  if (!m) m = RideModels::BlobShadow(rx, rz, alpha);
  return m;
}

std::shared_ptr<platform::Mesh> GroundShadow(float rx, float rz, float alpha) {
  static std::mutex mutex;
  static std::map<std::tuple<float, float, float>, std::shared_ptr<platform::Mesh>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto& m = cache[{rx, rz, alpha}];
  if (!m) {
    platform::MeshBuilder b;
    // The quarter turn about x stands the flat shadow up in the x-y plane. It must be pushed
    // before AddMesh to apply to it.
    b.Push(glm::vec3(0.0f), {-90.0f, 0.0f, 0.0f});
    b.AddMesh(*RideModels::BlobShadow(rx, rz, alpha));
    b.Pop();
    m = b.Build("Ground Shadow");
  }
  return m;
}

platform::GameObject* FollowingShadow(platform::Transform* parent, float rx, float rz, float alpha) {
  platform::GameObject* g = Model("Shadow", parent, GroundShadow(rx, rz, alpha), glm::vec3(0.0f), ShadowMaterial());
  auto* s = g->AddComponent<AutoShadow>();
  s->groundMask = platform::LayerMask::GetMask("Road");
  s->everyFrame = true;
  return g;
}

int Layer(const char* name) {
  int layer = platform::LayerMask::NameToLayer(name);
  // NameToLayer gives a negative number for an unknown name, which must not be used as a layer.
  if (layer >= 0) return layer;
  platform::Debug::LogError(std::string("Error - props: no physics layer named \"") + name + "\"; using Default");
  return 0;
}

platform::GameObject* Node(const std::string& name, platform::Transform* parent, const glm::vec3& p, const glm::vec3& e) {
  platform::GameObject* g = platform::GameObject::Create(name, parent);
  g->transform().SetLocalPosition(p);
  if (e != glm::vec3(0.0f)) g->transform().SetLocalEulerAngles(e);
  return g;
}

platform::GameObject* Model(const std::string& name, platform::Transform* parent, std::shared_ptr<platform::Mesh> mesh,
                            const glm::vec3& p, std::shared_ptr<platform::Material> material) {
  platform::GameObject* g = Node(name, parent, p);
  g->AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
  return g;
}

namespace {

// Null when the prop has no parent, the parent has no path, or the path has no points.
const std::vector<glm::vec3>* RoadOf(const platform::GameObject& prop) {
  const platform::Transform* parent = prop.transform().parent();
  if (!parent) return nullptr;
  auto* path = parent->gameObject()->GetComponent<platform::BezierPath>();
  if (!path) return nullptr;
  const auto& v = path->path().localPoints;
  return v.empty() ? nullptr : &v;
}

}  // namespace

// Beyond either end the height of the end point holds. Between points it is linear: from (10, 1)
// to (12, 2), x 10.5 gives f = 0.25 and height 1.25.
float RoadHeightAt(const platform::GameObject& prop, float x) {
  const auto* v = RoadOf(prop);
  if (!v) return 0.0f;
  if (x <= v->front().x) return v->front().y;
  if (x >= v->back().x) return v->back().y;
  // The search needs points in rising x. The two returns above ensure that it finds a point after
  // the first, so it - 1 exists.
  auto it = std::lower_bound(v->begin(), v->end(), x, [](const glm::vec3& p, float px) { return p.x < px; });
  const glm::vec3 &b = *it, &a = *(it - 1);
  float f = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
  return a.y + (b.y - a.y) * f;
}

// Takes the height difference over 0.2 units centred on x; without a road both heights are 0, and
// so is the slope.
float RoadSlopeAt(const platform::GameObject& prop, float x) {
  return (RoadHeightAt(prop, x + 0.1f) - RoadHeightAt(prop, x - 0.1f)) / 0.2f;
}

}  // namespace game::PropParts
