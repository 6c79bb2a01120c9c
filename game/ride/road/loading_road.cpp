#include "game/ride/road/loading_road.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_template.h"

namespace game {

void LoadingRoad::Update() {
  waited_ += platform::Time::unscaledDeltaTime();
  if (!window_ && waited_ >= kShowAfter) {
    platform::GameObject* w = platform::UiTemplate::Instantiate(kTemplate);
    if (!w) return;  // the template's error is logged; waiting goes on without the spinner
    window_ = platform::Ref<platform::GameObject>(w);
    if (platform::Transform* ring = w->transform().Find("Panel/Ring"))
      ring_ = platform::Ref<platform::GameObject>(ring->gameObject());
  }
  // Clockwise, so negative degrees about z.
  if (ring_) ring_->transform().SetLocalRotation(
      platform::Transform::Euler({0.0f, 0.0f, -360.0f * kTurnsPerSecond * (waited_ - kShowAfter)}));
}

void LoadingRoad::OnDestroy() {
  if (window_) platform::GameObject::Destroy(window_.get());
}

}  // namespace game
