/*
 * Builds sprites with usable defaults and converts their pixel rectangle to texture coordinates.
 */
#include "platform/ui/sprite.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
  auto s = std::make_shared<Sprite>();
  // The size can only come from a texture; without one an empty rect stays empty.
  if (texture && (rect.width <= 0 || rect.height <= 0))
    rect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border = glm::max(border, glm::vec4(0.0f));
  if (s->texture) s->name = s->texture->name;
  return s;
}

glm::vec4 Sprite::uvRect() const {
  if (!texture) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // A rect of 64, 0, 32, 32 in a 128 by 64 texture gives 0.5, 0, 0.25, 0.5.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace platform
