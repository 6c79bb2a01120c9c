#pragma once
// Draws a sprite as a quad in the object's x-y plane, facing -z (the default camera),
// tinted by `color`, sized rect / pixelsPerUnit world units around its pivot. Sliced mode stretches the sprite to `size` (world units) keeping its
// 9-slice border unstretched. Sprites always blend and sort by sortingOrder.
#include <memory>

#include "platform/render/render_component.h"
#include "platform/ui/sprite.h"  // the one Sprite type, shared with UI images

namespace platform {

class SpriteRenderer : public RenderComponent {
 public:
  enum class DrawMode { Simple, Sliced };

  std::shared_ptr<Sprite> sprite;
  glm::vec4 color{1.0f};
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  glm::vec2 size{1.0f};  // used by Sliced

  Bounds localBounds() const;
  Bounds bounds() const override;
  void Collect(RenderQueue& queue, const CameraView& view) override;
  const char* DefaultShader() const override { return "Sprite"; }
};

}  // namespace platform
