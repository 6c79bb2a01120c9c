#pragma once
// A tappable element: onClick runs when a press that began on the button is released over it.
// While pressed, the target graphic is tinted (pressedColor) and the element shrinks a little
// (pressedScale, drawn only: layout and game-set scales are untouched). A button that is not
// interactable, or under a CanvasGroup that is not, shows disabledColor and ignores touches.
#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Component {
 public:
  UiEvent onClick;
  bool interactable = true;
  // The graphic tinted by presses; the first Graphic on the button's object when unset.
  Ref<Graphic> targetGraphic;

  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.55f};
  float pressedScale = 0.94f;
  float fadeDuration = 0.08f;  // seconds, unscaled

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Interactable here and in every CanvasGroup above.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  // Event system side.
  void OnPress();
  void OnRelease(bool over);
  // Snaps the feedback to the current state (tests, instant refresh).
  void ApplyFeedbackNow();

 private:
  Graphic* Target();
  bool pressed_ = false;
  float blend_ = 0.0f;  // 0 normal .. 1 pressed
};

}  // namespace platform
