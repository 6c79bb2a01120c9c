#pragma once
// The game camera without a search each time: the main camera is looked up once and cached
// until it is destroyed (a scene change), then found again. With no camera at all the
// lookups give nullptr and the pointer queries answer with zeroes (one error line per call).
#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace Zenn {

class CameraFinder {
 public:
  static platform::Ref<platform::Camera> currentCamera;

  static platform::Camera* camera() { return GetCamera(); }
  static platform::Camera* main() { return GetCamera(); }
  static platform::Camera* ui() { return GetUICamera(); }
  static glm::vec3 worldMousePosition() { return GetWorldMousePosition(10.0f); }
  static glm::vec3 viewportMousePosition();

  static platform::Camera* GetCamera();
  // The first camera on the game camera's object or below it that is not the game camera
  // itself; the game camera when there is none.
  static platform::Camera* GetUICamera();
  // Orthographic: the pointer in world coordinates with z 0. Perspective: where the ray
  // through the pointer meets the plane z = `z`.
  static glm::vec3 GetWorldMousePosition(float z);
  // Strictly inside the camera's view (x and y only).
  static bool PointIsOnScreen(const glm::vec3& point);
  // 0 on screen; otherwise how far outside the view the point is (x and y only).
  static float DistanceFromCameraEdge(const glm::vec3& worldPosition);
};

}  // namespace Zenn
