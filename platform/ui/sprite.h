#pragma once
// A sprite: a rectangle of a texture (pixels, origin bottom left) with a pivot, a 9-slice
// border and a pixels-per-unit density. UI images draw sprites; sliced images keep the
// border at its size and stretch the middle.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/input.h"
#include "platform/render/texture.h"

namespace platform {

class Sprite {
 public:
  // The whole texture when rect is empty. border: left, bottom, right, top in pixels.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                        glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        glm::vec4 border = glm::vec4(0.0f));

  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                 // pixels within the texture
  glm::vec2 pivot{0.5f};     // normalised within rect
  glm::vec4 border{0.0f};    // left, bottom, right, top (pixels)
  float pixelsPerUnit = 100.0f;

  // rect in texture coordinates (0..1): x, y, width, height.
  glm::vec4 uvRect() const;
  glm::vec2 size() const { return {rect.width, rect.height}; }
  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace platform
