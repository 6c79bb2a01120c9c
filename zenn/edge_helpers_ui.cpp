/*
 * Sets positions, alpha and scale on UI elements and sprites, tolerating null pointers throughout.
 * The alpha functions for the different element types share two templates, which need only a color
 * member with an a channel. The GameObject overloads look up the rect and pass it to the rect
 * overloads, which do the null test.
 */
#include "zenn/edge_helpers_ui.h"

#include <cmath>

#include "platform/core/time.h"

namespace Zenn::EdgeHelpers {

namespace {

template <typename T>
void Alpha(T* element, float t) {
  if (element) element->color.a = t;
}

template <typename T>
void Move(T* element, float target, float speed) {
  if (!element) return;
  float& a = element->color.a;
  // At speed 2 and a frame of 0.1 s the step is 0.2: an alpha of 0.5 heading for 1 becomes 0.7,
  // while 0.9 is closer than one step and lands on 1. Without the landing the alpha would swing
  // around the target.
  float step = platform::Time::unscaledDeltaTime() * speed;
  if (std::abs(target - a) < step) a = target;
  else a += a < target ? step : -step;
}

}  // namespace

platform::RectTransform* GetRectTransform(platform::Transform* trans) {
  return trans ? platform::GetRectTransform(trans->gameObject()) : nullptr;
}

void SetAnchoredPosX(platform::RectTransform* rect, float x) {
  if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}
void SetAnchoredPosY(platform::RectTransform* rect, float y) {
  if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}
void SetAnchoredPosX(platform::GameObject* g, float x) {
  if (g) SetAnchoredPosX(platform::GetRectTransform(g), x);
}
void SetAnchoredPosY(platform::GameObject* g, float y) {
  if (g) SetAnchoredPosY(platform::GetRectTransform(g), y);
}

void SetAlpha(platform::Image* e, float t) { Alpha(e, t); }
void SetAlpha(platform::RawImage* e, float t) { Alpha(e, t); }
void SetAlpha(platform::Text* e, float t) { Alpha(e, t); }
void SetAlpha(platform::SpriteRenderer* e, float t) { Alpha(e, t); }
void MoveAlpha(platform::SpriteRenderer* e, float target, float speed) { Move(e, target, speed); }
void MoveAlpha(platform::RawImage* e, float target, float speed) { Move(e, target, speed); }

platform::SpriteRenderer* GetSpriteRenderer(platform::Transform* rt) {
  return rt ? rt->gameObject()->GetComponent<platform::SpriteRenderer>() : nullptr;
}

void ScaleToSize(platform::SpriteRenderer* s, float width, float height, bool keepAspectRatio) {
  if (!s) return;
  platform::Transform& t = s->transform();
  // The factors below replace the scale outright, so the size must be measured at scale 1;
  // otherwise a second call would measure the result of the first.
  t.SetLocalScale(glm::vec3(1.0f));
  glm::vec3 size = s->bounds().size();
  // Keeps the divisions below away from zero.
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // A 2 x 4 sprite asked to fill 4 x 4 gets factors 2 and 1; keepAspectRatio uses 1 for both,
  // giving 2 x 4.
  float fx = width / size.x, fy = height / size.y;
  if (keepAspectRatio) fx = fy = std::min(fx, fy);
  t.SetLocalScale({fx, fy, 1.0f});
}

}  // namespace Zenn::EdgeHelpers
