/*
 * Keeps one timer of how long the scene has been waiting for a tap; the hint's fade and pulse are
 * computed from it, while the self-playing finger taps on the same waiting condition.
 */
#include "game/story/story_stage.h"

#include <cmath>

#include "game/autoplay/auto_finger.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace game {

bool StoryStage::waiting() const {
  if (Zenn::Transition::transitioning || Zenn::PopupManager::PopupShowing()) return false;
  return !(busy && busy());
}

void StoryStage::Update() {
  const bool wait = waiting();
  shownFor_ = wait ? shownFor_ + platform::Time::unscaledDeltaTime() : 0.0f;
  if (hint) {
    // Appears a moment after the line, then breathes.
    float in = std::fmin(1.0f, std::fmax(0.0f, (shownFor_ - 0.6f) / 0.3f));
    // At 0.75 s the fade is half in; once full, alpha swings between 0.2 and 0.9 about every 1.6
    // s.
    hint->color.a = in * (0.55f + 0.35f * std::sin(shownFor_ * 4.0f));
  }
  if (wait && AutoFinger::active() && AutoFinger::idle()) {
    glm::vec2 centre(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f);
    AutoFinger::TapAt(centre, kReadingTime);
  }
}

}  // namespace game
