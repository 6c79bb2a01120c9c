/*
 * Eases a local score towards the current order's score each frame, and draws the fill, the marker
 * and the first appearance from that local value.
 */
#include "game/kitchen/oven/pizza_bar.h"

#include <algorithm>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "platform/core/core.h"
#include "zenn/co.h"
#include "zenn/edge_helpers_numbers.h"

namespace game {

float PizzaBar::OrderScore() { return Orders::currentOrder ? Orders::currentOrder->pizzaScore : 0.0f; }

void PizzaBar::Start() {
  transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  // Starting at the present score keeps the bar from sweeping up from zero when the order already
  // has one.
  score_ = OrderScore();
  platform::Ref<PizzaBar> self(this);
  Zenn::Co::WaitUntil([self] { return !self || self->score_ > 0.0f; })
      ->Animate(0.3f, [self](float f) {
        if (self) self->transform().SetLocalScale({f, f, 1.0f});
      }, Zenn::Co::Ease::OutElastic);
}

void PizzaBar::Update() {
  score_ = Zenn::EdgeHelpers::SmoothDampStep(score_, OrderScore(), scoreVelocity_, 0.2f, platform::Time::deltaTime());
  if (fill) fill->fillAmount = std::clamp(score_, 0.0f, 1.0f);
  if (marker) {
    glm::vec3 p = marker->transform().localPosition();
    // Maps 0..1 onto -350..350, so 0.75 puts the marker at 175.
    float x = std::clamp(-kMarkerRange + 2.0f * kMarkerRange * score_, -kMarkerRange, kMarkerRange);
    marker->transform().SetLocalPosition({x, p.y, p.z});
  }
}

}  // namespace game
