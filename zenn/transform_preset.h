#pragma once
// A captured placement of the object it sits on: capture it with GetGlobal or GetLocal
// (or fill the fields in), put it back with SetGlobal or SetLocal.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace Zenn {

class TransformPreset : public platform::Component {
 public:
  glm::vec3 position{0.0f};
  glm::vec3 eulerAngles{0.0f};  // degrees
  glm::vec3 localScale{1.0f};

  // World position and rotation, local scale.
  void SetGlobal();
  // Local position, rotation and scale; logs "Setting preset for " + the object's name.
  void SetLocal();
  void GetGlobal();
  void GetLocal();
};

}  // namespace Zenn
