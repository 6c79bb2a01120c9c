#pragma once
// One camera pass worth of things to draw, built on the CPU and shared by both renderers:
// the GL renderer draws the items, the null renderer only builds them (so sorting, culling
// and generated geometry behave the same with no GPU).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace platform {

class Camera;
class RenderComponent;

// What a renderer needs to know about the camera it is collected for.
struct CameraView {
  const Camera* camera = nullptr;
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  bool orthographic = false;
  uint32_t cullingMask = ~0u;
  glm::vec4 planes[6];  // frustum planes (inside: dot(n, p) + d >= 0)

  static CameraView From(const Camera& camera);
  bool Visible(const Bounds& worldBounds) const;
};

struct DrawItem {
  // Static geometry: a mesh drawn with a model matrix (the GL side caches its upload).
  std::shared_ptr<Mesh> mesh;
  // Otherwise a range of RenderQueue::dynamic, already in world space.
  bool dynamic = false;
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
  glm::mat4 model{1.0f};
  std::shared_ptr<Material> material;
  std::shared_ptr<Texture> texture;  // overrides the material's _MainTex (sprites)
  glm::vec4 tint{1.0f};              // multiplies the material colour
  bool transparent = false;
  int renderQueue = 2000;
  int sortingOrder = 0;
  float depth = 0.0f;  // along the camera's forward axis
  uint64_t serial = 0;
  const RenderComponent* source = nullptr;
};

class RenderQueue {
 public:
  std::vector<DrawItem> items;
  Mesh dynamic;  // world-space geometry generated this pass (sprites, particles, trails)

  void Clear();
  // Opaque first (front to back), then transparent by render queue, sorting order, back to
  // front, creation order.
  void Sort();
  // Collects every enabled renderer the camera sees.
  void Build(const CameraView& view);

  // Helpers for renderers that generate geometry: appends vertices to `dynamic` and returns
  // the first new vertex index.
  uint32_t AddVertex(const glm::vec3& p, const glm::vec4& color, const glm::vec2& uv,
                     const glm::vec3& normal = glm::vec3(0, 0, -1));
  void AddTriangleIndices(uint32_t a, uint32_t b, uint32_t c);
  uint32_t dynamicIndexCount() const { return static_cast<uint32_t>(dynamic.indices.size()); }

  int culledCount = 0;  // renderers skipped by frustum or layer this pass
};

}  // namespace platform
