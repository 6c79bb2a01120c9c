#pragma once
// Base of everything a camera draws (mesh and sprite renderers, particle systems, trails).
// Each one registers itself while it exists so a camera pass finds them without walking the
// scene, and turns itself into draw items for a camera through Collect().
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"

namespace platform {

class RenderQueue;
struct CameraView;

class RenderComponent : public Component {
 public:
  RenderComponent();
  ~RenderComponent() override;

  // Among transparent things (sprites, particles, trails, materials with renderQueue >= 3000)
  // higher orders draw later, on top; ties go back to front, then by creation order.
  int sortingOrder = 0;

  // Materials by submesh (one is the common case). Shared: changing one changes every
  // renderer that uses it; material() gives this renderer its own copy on first use.
  std::vector<std::shared_ptr<Material>> materials;
  std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  Material* material();

  // World-space box of what is drawn (from CPU data; the same headless and windowed).
  virtual Bounds bounds() const = 0;
  // Appends this renderer's draw items for one camera.
  virtual void Collect(RenderQueue& queue, const CameraView& view) = 0;

  // Shader of the material made when none was set.
  virtual const char* DefaultShader() const { return "Lit"; }

  uint64_t serial() const { return serial_; }
  static const std::vector<RenderComponent*>& All();

 protected:
  // For renderers that build camera-facing geometry each pass (particles, trails): queues the
  // indices added since `indexStart` as one transparent item with this renderer's material.
  // Returns the item's material (the default one when none is set).
  std::shared_ptr<Material> SubmitDynamicTransparent(RenderQueue& queue, const CameraView& view, uint32_t indexStart);

 private:
  uint64_t serial_;
  bool ownsMaterial_ = false;
};

}  // namespace platform
