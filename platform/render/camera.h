#pragma once
// A camera placed by its transform. Left-handed: it looks along its own +z with +y up and
// +x to the right. Cameras draw in order of `depth` (lower first); those with a target
// texture draw before those that draw to the screen.
//
// Coordinate spaces of the conversions:
//   screen    pixels of the drawable (or of the target texture), origin bottom left; the z
//             of a screen point is the distance in front of the camera in world units
//   viewport  0..1 across the camera's rect, origin bottom left; z as for screen
//   world     the scene
// They use only CPU data, so they answer the same with the null renderer.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/render/post_processing.h"
#include "platform/render/ray.h"
#include "platform/render/render_texture.h"

namespace platform {

class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  Camera();
  ~Camera() override;

  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.55f, 0.78f, 0.93f, 1.0f};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  float depth = 0.0f;
  uint32_t cullingMask = ~0u;  // bit n draws objects on layer n
  std::shared_ptr<RenderTexture> targetTexture;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport on the target
  PostProcessSettings postProcessing;

  // The target's size in pixels (drawable or target texture), and the camera's part of it.
  glm::ivec2 targetSize() const;
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  // World to camera space (x right, y up, z forward) and camera to GL clip space.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 cameraToWorldMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the pixel (origin on the near plane, unit direction).
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

  // The first enabled, active camera tagged "MainCamera" (creation order), or nullptr.
  static Camera* main();
  // Every enabled, active camera, in drawing order (target textures first, then by depth).
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

 private:
  uint64_t serial_;
};

}  // namespace platform
