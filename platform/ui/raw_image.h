#pragma once
// A UI element showing a texture as it is (render targets, portraits), over uvRect of it.
#include <memory>

#include "platform/ui/graphic.h"

namespace platform {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;     // nullptr draws plain colour
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in texture coordinates

  void PopulateMesh(UiMesh& mesh, const UiBuildContext& ctx) override;
};

}  // namespace platform
