#pragma once
// UI rects, element colours and sprite renderers.
#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Zenn::EdgeHelpers {

// The object's UI rect (added when it has none yet); nullptr for a null object.
platform::RectTransform* GetRectTransform(platform::Transform* trans);
// One coordinate of the anchored position, the other kept.
void SetAnchoredPosX(platform::RectTransform* rect, float x);
void SetAnchoredPosY(platform::RectTransform* rect, float y);
void SetAnchoredPosX(platform::GameObject* g, float x);
void SetAnchoredPosY(platform::GameObject* g, float y);

// The alpha of an element's colour, r, g and b kept. Null elements are ignored.
void SetAlpha(platform::Image* element, float t);
void SetAlpha(platform::RawImage* element, float t);
void SetAlpha(platform::Text* element, float t);
void SetAlpha(platform::SpriteRenderer* element, float t);
// One frame's step of the alpha toward target at `speed` per second (unscaled), landing
// exactly on it when the step would pass it.
void MoveAlpha(platform::SpriteRenderer* element, float target, float speed);
void MoveAlpha(platform::RawImage* element, float target, float speed);

// The object's sprite renderer, or nullptr.
platform::SpriteRenderer* GetSpriteRenderer(platform::Transform* rt);
// Scales the sprite's object so that it draws width x height world units (with
// keepAspectRatio, the smaller of the two factors on both axes). A renderer with nothing
// to measure is left at scale 1.
void ScaleToSize(platform::SpriteRenderer* s, float width, float height, bool keepAspectRatio = false);

}  // namespace Zenn::EdgeHelpers
