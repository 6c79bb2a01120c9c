/*
 * Paces the autopilot's answers on a popup: enabling restarts the clock, and each update waits for
 * the window to settle, the finger to be idle and the gap since the last tap to pass before asking
 * for a target.
 */
#include "game/autoplay/auto_answer.h"

#include "platform/core/core.h"
#include "platform/ui/button.h"

namespace game {

void AutoAnswer::OnEnable() {
  openedAt_ = platform::Time::unscaledTime();
  lastTap_ = -1.0f;
}

void AutoAnswer::Update() {
  if (!AutoFinger::active() || !decide || Zenn::PopupManager::IsClosing()) return;
  const float now = platform::Time::unscaledTime();
  if (openedAt_ < 0.0f) openedAt_ = now;
  if (now - openedAt_ < settle || !AutoFinger::idle()) return;
  if (lastTap_ >= 0.0f && now - lastTap_ < between) return;
  if (platform::GameObject* target = decide()) {
    AutoFinger::Tap(target, thinking);
    // Dated ahead to the planned press: with the defaults, a tap decided at 1.0 s allows the next
    // decision from 1.65 s.
    lastTap_ = now + thinking;
  }
}

AutoAnswer* AutoAnswer::Attach(Zenn::PopupManager::Popup& popup, std::function<platform::GameObject*()> decide) {
  if (!AutoFinger::active() || !popup.window) return nullptr;
  auto* a = popup.window->AddComponent<AutoAnswer>();
  a->decide = std::move(decide);
  return a;
}

}  // namespace game
