/*
 * Turns press and release calls into clicks and drives the button's look. OnPress and OnRelease
 * flip pressed_, Update eases blend_ towards it, and ApplyFeedbackNow writes the result to the
 * graphic's tint and the rect's feedbackScale.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Button::Awake() {
  GetRectTransform(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

Graphic* Button::Target() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  return targetGraphic.get();
}

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &gameObject()->transform(); t; t = t->parent()) {
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      // This group's own flag has been checked by now; only the groups above it are skipped.
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Button::OnPress() { pressed_ = true; }

void Button::OnRelease(bool over) {
  bool wasPressed = pressed_;
  // Cleared before the listeners run, so they already see the button as released.
  pressed_ = false;
  if (wasPressed && over && IsInteractable()) onClick.Invoke();
}

void Button::Update() {
  float target = pressed_ && IsInteractable() ? 1.0f : 0.0f;
  // At 0.08 s a 0.02 s frame moves the blend by 0.25, a full fade in four frames; a duration of 0
  // jumps at once.
  float step = fadeDuration > 0 ? Time::unscaledDeltaTime() / fadeDuration : 1.0f;
  blend_ = blend_ < target ? std::min(target, blend_ + step) : std::max(target, blend_ - step);
  ApplyFeedbackNow();
}

void Button::ApplyFeedbackNow() {
  bool usable = IsInteractable();
  if (Graphic* g = Target()) g->tint = usable ? normalColor + (pressedColor - normalColor) * blend_ : disabledColor;
  if (auto* rt = GetComponent<RectTransform>()) rt->feedbackScale = 1.0f + (pressedScale - 1.0f) * (usable ? blend_ : 0.0f);
}

void Button::OnDisable() {
  pressed_ = false;
  blend_ = 0.0f;
  if (Graphic* g = Target()) g->tint = normalColor;
  if (auto* rt = GetComponent<RectTransform>()) rt->feedbackScale = 1.0f;
}

}  // namespace platform
