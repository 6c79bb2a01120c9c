#pragma once
// Draws a mesh with the object's transform; one material per submesh (the last one repeats).
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/render_component.h"

namespace platform {

class MeshRenderer : public RenderComponent {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat = nullptr) : mesh(std::move(m)) {
    if (mat) SetSharedMaterial(std::move(mat));
  }

  std::shared_ptr<Mesh> mesh;

  // The mesh's own box, and the world box around it after the object's transform.
  Bounds localBounds() const;
  Bounds bounds() const override;
  void Collect(RenderQueue& queue, const CameraView& view) override;
};

// Shared by the renderers: is this material drawn blended (and so sorted back to front)?
bool IsTransparentMaterial(const Material& material);
// The material used when a renderer has none, per default shader name.
std::shared_ptr<Material> DefaultMaterial(const std::string& shader);

}  // namespace platform
