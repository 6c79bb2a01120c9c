/*
 * Watches PizzaPrep's state each frame and answers it with gestures, one at a time, while the
 * finger is idle. The stop is timed by simulating the dough's own rules ahead and tapping once the
 * predicted resting size reaches a slightly random aim. PredictRestingFlatness therefore has to
 * stay in step with PizzaPrep's FixedUpdate, UpdateSpinning and UpdateStopping.
 */
#include "game/kitchen/dough/dough_autoplay.h"

#include <algorithm>
#include <vector>

#include "game/autoplay/auto_finger.h"
#include "game/kitchen/dough/pizza_prep.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"

namespace game {

using platform::Random;
using platform::Time;
using State = PizzaPrep::State;

// Repeats the game's order within a frame: physics steps change the speed, then the update moves
// the size, then a press is noticed. A press in frame 1 thus starts to brake only at the next
// physics step. If the dough has not come to rest after 1999 frames, the size reached so far is
// returned.
float DoughAutoplay::PredictRestingFlatness(float f, float s, float dt, float fixedDt, int framesUntilPress,
                                            float stepPhase) {
  bool stopping = false;
  float acc = stepPhase * fixedDt;
  for (int frame = 1; frame < 2000; ++frame) {
    // The physics steps of the frame come first, then its update.
    acc += dt;
    while (acc >= fixedDt) {
      acc -= fixedDt;
      if (!stopping && f > 1.0f) {
        s *= 0.97f;
        if (s < 0.01f) stopping = true;
      }
      // Not an else: the step that ends the free spin also brakes, as in PizzaPrep::FixedUpdate.
      if (stopping) s *= 0.9f;
    }
    float atStart = s;
    f += s * dt;
    if (stopping && atStart < 0.01f) return f;
    if (!stopping && frame >= framesUntilPress) stopping = true;
  }
  return f;
}

void DoughAutoplay::Start() {
  // An aim between 0.965 and 1.035 is worth an accuracy of about 96.5 or more, before any error in
  // the timing.
  aim_ = 1.0f + Random::Range(-0.035f, 0.035f);
  wrongChance_ = 0.15f;
  readyAt_ = Time::unscaledTime() + 0.6f;
}

void DoughAutoplay::Update() {
  if (!AutoFinger::active() || !AutoFinger::idle()) return;
  PizzaPrep* prep = PizzaPrep::instance.get();
  if (!prep || Time::unscaledTime() < readyAt_ || !PizzaPrep::InputOpen()) return;
  switch (prep->state) {
    case State::start:
      Flick();
      readyAt_ = Time::unscaledTime() + 1.2f;  // a flick too slow to spin is tried again
      break;
    case State::spinningDough: {
      float rest = PredictRestingFlatness(prep->doughFlatness, prep->spinSpeed, Time::deltaTime(),
                                          Time::fixedDeltaTime(), 1, Time::fixedStepAlpha());
      if (rest >= aim_) {
        glm::vec2 centre(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f);
        AutoFinger::TapAt(centre, 0.0f);
      }
      break;
    }
    case State::initIngredients: TapPlates(); break;
    case State::stoppingDough:
    case State::failed: break;
  }
}

void DoughAutoplay::Flick() {
  const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
  // The finger travels at least half the screen's width to the right, well over the tenth that
  // UpdateFlick demands.
  glm::vec2 from(w * Random::Range(0.18f, 0.26f), h * 0.3f);
  glm::vec2 to(from.x + w * Random::Range(0.5f, 0.6f), h * Random::Range(0.3f, 0.34f));
  AutoFinger::Flick(from, to, Random::Range(0.2f, 0.28f), 0.2f);
}

// Makes at most one tap per call, and none while a shown plate is still further out than its final
// radius.
void DoughAutoplay::TapPlates() {
  PizzaPrep* prep = PizzaPrep::instance.get();
  platform::Camera* cam = platform::Camera::main();
  if (!prep || !cam) return;
  // The plates take a moment to fly in.
  for (const auto& p : prep->plates)
    if (p.gameObject && p.gameObject->activeSelf() &&
        glm::length(p.gameObject->transform().position()) > PizzaPrep::kPlateRadius + 0.05f)
      return;
  const auto& needed = PizzaPrep::pizzaInfo.ingredients;
  auto isNeeded = [&](Pizza::Ingredient i) { return std::find(needed.begin(), needed.end(), i) != needed.end(); };
  const PizzaPrep::Plate* target = nullptr;
  if (!wrongTried_) {
    // Set before the draw, so the chance of a wrong plate is taken once, not on every call.
    wrongTried_ = true;
    if (Random::value() < wrongChance_)
      for (const auto& p : prep->plates)
        if (p.gameObject && p.gameObject->activeSelf() && !isNeeded(p.ingredient)) {
          target = &p;
          break;
        }
  }
  if (!target)
    for (const auto& p : prep->plates)
      if (p.gameObject && p.gameObject->activeSelf() && !p.empty() && isNeeded(p.ingredient)) {
        target = &p;
        break;
      }
  if (!target) return;
  glm::vec3 at = target->gameObject->transform().position() +
                 glm::vec3(Random::Range(-0.6f, 0.6f), Random::Range(-0.6f, 0.6f), 0.0f);
  AutoFinger::TapAt(glm::vec2(cam->WorldToScreenPoint(at)), Random::Range(0.3f, 0.45f));
}

}  // namespace game
