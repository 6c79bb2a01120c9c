/*
 * Turns a mesh and its materials into one draw item per non-empty submesh, each carrying its own
 * matrix, material, depth and sort keys. Collect uses the bounds stored in the mesh, so they must
 * be current for the depth to be right, and falls back to a shared default material where none is
 * set.
 */
#include "platform/render/mesh_renderer.h"

#include <map>

#include "platform/core/transform.h"
#include "platform/render/render_queue.h"
#include "platform/render/shader_registry.h"

namespace platform {

bool IsTransparentMaterial(const Material& m) {
  if (m.renderQueue >= 3000) return true;
  // With an unknown shader the queue number alone decides.
  const ShaderSource* s = ShaderRegistry::Find(m.shader);
  return s && s->blend != BlendMode::Opaque;
}

std::shared_ptr<Material> DefaultMaterial(const std::string& shader) {
  static std::map<std::string, std::shared_ptr<Material>> defaults;
  // Callers share one instance per shader name, so an edit to it shows wherever it is used.
  auto& m = defaults[shader];
  if (!m) {
    m = std::make_shared<Material>(shader);
    m->name = "Default-" + shader;
  }
  return m;
}

Bounds MeshRenderer::localBounds() const { return mesh ? mesh->bounds() : Bounds(); }

Bounds MeshRenderer::bounds() const {
  if (!mesh) return Bounds(transform().position(), glm::vec3(0.0f));
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Collect(RenderQueue& queue, const CameraView& view) {
  if (!mesh || mesh->indices.empty()) return;
  glm::mat4 model = transform().localToWorldMatrix();
  Bounds wb = mesh->bounds().Transformed(model);
  float depth = glm::dot(wb.center - view.position, view.forward);
  for (int i = 0; i < mesh->subMeshCount(); ++i) {
    Mesh::SubMesh sm = mesh->GetSubMesh(i);
    if (sm.indexCount == 0) continue;
    std::shared_ptr<Material> mat;
    // With two materials and three submeshes the picks are 0, 1, 1.
    if (!materials.empty()) mat = materials[std::min<size_t>(static_cast<size_t>(i), materials.size() - 1)];
    if (!mat) mat = DefaultMaterial(DefaultShader());
    DrawItem d;
    d.mesh = mesh;
    d.indexStart = sm.indexStart;
    d.indexCount = sm.indexCount;
    d.model = model;
    d.material = mat;
    d.transparent = IsTransparentMaterial(*mat);
    // A blended material left at 2000 moves to 3000; one set to 2500 or above keeps its value.
    d.renderQueue = d.transparent && mat->renderQueue < 2500 ? 3000 : mat->renderQueue;
    d.sortingOrder = sortingOrder;
    d.depth = depth;
    d.serial = serial();
    d.source = this;
    queue.items.push_back(std::move(d));
  }
}

}  // namespace platform
