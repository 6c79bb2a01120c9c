#pragma once
// The pointer's world position (z 0) for the game camera.
#include <glm/glm.hpp>

#include "zenn/camera_finder.h"
#include "zenn/extension_methods_camera.h"

namespace Zenn {

class MousePos {
 public:
  static glm::vec3 worldPos() {
    platform::Camera* c = CameraFinder::GetCamera();
    return c ? ExtensionMethods::GetWorldMousePosition(*c) : glm::vec3(0.0f);
  }
};

}  // namespace Zenn
