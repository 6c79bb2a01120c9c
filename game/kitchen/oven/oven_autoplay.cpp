/*
 * Plays the two oven scenes by itself through AutoFinger, with at most one tap for each component.
 * Update polls until the scene has settled, then either taps the cook button or works out how long
 * to wait for the marker.
 */
#include "game/kitchen/oven/oven_autoplay.h"

#include <cmath>

#include "game/autoplay/auto_finger.h"
#include "game/kitchen/oven/oven.h"
#include "game/kitchen/oven/oven_quick.h"
#include "platform/core/core.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace game {

using platform::Time;

float OvenAutoplay::UntilMiddle(float now, float speed, float lead) {
  constexpr float kPi = 3.14159265358979f;
  if (speed <= 0.0f) return lead;
  // The sine is zero at multiples of pi, so this rounds up to the next one. With now 1, speed 3.2
  // and lead 0.3, 1.32 rounds up to 2, giving 1.96 - 1 = 0.96 seconds.
  float k = std::ceil((now + lead) * speed / kPi);
  return k * kPi / speed - now;
}

void OvenAutoplay::Start() { error_ = platform::Random::Range(-0.03f, 0.03f); }

void OvenAutoplay::Update() {
  if (!AutoFinger::active() || !AutoFinger::idle()) return;
  if (tapped_ || Zenn::Transition::transitioning || Time::timeSinceLevelLoad() < 0.8f) return;
  const glm::vec2 middle(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f);
  // Checked first and always returning, because an Oven can sit beside OvenQuick on the same
  // object.
  if (OvenQuick* quick = OvenQuick::instance.get()) {
    if (quick->cookStarted() || Zenn::PopupManager::PopupShowing() || !quick->cookButtonContainer) return;
    if (quick->cookButtonContainer->transform().localScale().x < 0.99f) return;
    AutoFinger::Tap(quick->cookButtonContainer->gameObject(), platform::Random::Range(0.3f, 0.6f));
    tapped_ = true;
    return;
  }
  Oven* oven = Oven::instance.get();
  if (!oven || oven->state != Oven::State::cooking) return;
  // The press lands at the start of the first frame after the delay: aim half a frame early.
  float delay = UntilMiddle(Time::timeSinceLevelLoad(), oven->speed, 0.3f) - 0.5f * Time::deltaTime() + error_;
  AutoFinger::TapAt(middle, std::max(delay, 0.0f));
  tapped_ = true;
}

}  // namespace game
