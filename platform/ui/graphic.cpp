/*
 * Gives a drawable element its RectTransform, added on demand if missing, and uses that rectangle
 * as the default hit area.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Graphic::Awake() { GetRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetRectTransform(gameObject()); }

bool Graphic::Raycast(glm::vec2 p) const { return rectTransform()->rect().Contains(p); }

}  // namespace platform
