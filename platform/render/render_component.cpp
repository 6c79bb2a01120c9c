/*
 * Keeps the list of live render components that camera passes walk, and handles their materials
 * and dynamic draw items. The constructor and destructor add and remove the object, so the raw
 * pointers stay valid while it exists.
 */
#include "platform/render/render_component.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_queue.h"

namespace platform {
namespace {
std::vector<RenderComponent*>& Registry() {
  static std::vector<RenderComponent*> all;
  return all;
}
uint64_t g_nextSerial = 1;
}  // namespace

RenderComponent::RenderComponent() : serial_(g_nextSerial++) { Registry().push_back(this); }

RenderComponent::~RenderComponent() {
  auto& r = Registry();
  // Changes the vector All() returns, so a component must not be destroyed while that list is
  // being walked.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<RenderComponent*>& RenderComponent::All() { return Registry(); }

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials.empty()) materials.push_back(std::move(m));
  else materials[0] = std::move(m);
  // The new material may be shared, so the next material() call has to clone it again.
  ownsMaterial_ = false;
}

Material* RenderComponent::material() {
  if (materials.empty() || !materials[0]) SetSharedMaterial(std::make_shared<Material>(DefaultShader()));
  if (!ownsMaterial_) {
    materials[0] = materials[0]->Clone();
    ownsMaterial_ = true;
  }
  return materials[0].get();
}

std::shared_ptr<Material> RenderComponent::SubmitDynamicTransparent(RenderQueue& queue, const CameraView& view,
                                                                    uint32_t indexStart) {
  DrawItem item;
  item.dynamic = true;
  item.indexStart = indexStart;
  item.indexCount = queue.dynamicIndexCount() - indexStart;
  std::shared_ptr<Material> mat = materials.empty() || !materials[0] ? DefaultMaterial(DefaultShader()) : materials[0];
  item.material = mat;
  item.transparent = true;
  // Materials from the opaque range, below 2500, move to 3000: 2000 becomes 3000, while 2600
  // stays.
  item.renderQueue = mat->renderQueue < 2500 ? 3000 : mat->renderQueue;
  item.sortingOrder = sortingOrder;
  // One depth stands for the whole item, taken at the centre of its bounds.
  item.depth = glm::dot(bounds().center - view.position, view.forward);
  item.serial = serial();
  item.source = this;
  queue.items.push_back(std::move(item));
  return mat;
}

}  // namespace platform
