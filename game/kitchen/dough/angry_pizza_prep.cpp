/*
 * Plays a staged scene from three polled keys, with no scoring and no end. Start collapses the
 * bubbles and pops the first one up after a second; after that the keys swap meshes and reveal
 * layers that the scene builder left inactive. The meat counter drives both the meat mesh and the
 * moments when the bubbles change.
 */
#include "game/kitchen/dough/angry_pizza_prep.h"

#include "platform/core/core.h"
#include "zenn/co.h"

namespace game {

using platform::Ref;
using Zenn::Co;

namespace {

void Grow(const Ref<platform::GameObject>& g, float from, float to, float time, Co::Ease ease) {
  Co::Animate(time, [g, from, to](float f) {
    if (g) g->transform().SetLocalScale({from + (to - from) * f, from + (to - from) * f, 1.0f});
  }, ease);
}

}  // namespace

void AngryPizzaPrep::Start() {
  for (auto& b : bubbles)
    if (b) b->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  if (bubbles.empty()) return;
  Ref<platform::GameObject> first = bubbles.front();
  Co::Wait(1.0f)->Then([first] { Grow(first, 0.0f, 1.0f, 0.3f, Co::Ease::OutElastic); });
}

void AngryPizzaPrep::Update() {
  using platform::Input;
  if (Input::GetKeyDown('t')) {
    if (tomatoPlate && emptyPlate) tomatoPlate->mesh = emptyPlate;
    if (tomatoPizza) tomatoPizza->gameObject()->SetActive(true);
  }
  if (Input::GetKeyDown('c')) {
    if (cheesePlate && emptyPlate) cheesePlate->mesh = emptyPlate;
    if (cheesePizza) cheesePizza->gameObject()->SetActive(true);
  }
  // meatId_ is the count of helpings so far and also the index of the next mesh. With ten meshes
  // the tenth press shows index 9, and later presses do nothing.
  if (Input::GetKeyDown('h') && meatId_ < static_cast<int>(meatSprites.size())) {
    if (meatPizza) {
      meatPizza->mesh = meatSprites[static_cast<size_t>(meatId_)];
      meatPizza->gameObject()->SetActive(true);
    }
    ++meatId_;
    if (meatId_ == 1 || meatId_ == 3 || meatId_ == 5 || meatId_ == 9) NextBubble();
  }
}

void AngryPizzaPrep::NextBubble() {
  // The last bubble stays up once there is no next one.
  if (bubbleId_ + 1 >= static_cast<int>(bubbles.size())) return;
  Ref<platform::GameObject> now = bubbles[static_cast<size_t>(bubbleId_)];
  ++bubbleId_;
  Ref<platform::GameObject> next = bubbles[static_cast<size_t>(bubbleId_)];
  Co::Animate(0.2f, [now](float f) {
    if (now) now->transform().SetLocalScale({1.0f - f, 1.0f - f, 1.0f});
  }, Co::Ease::In)->Then([next] { Grow(next, 0.0f, 1.0f, 0.3f, Co::Ease::OutElastic); });
}

}  // namespace game
