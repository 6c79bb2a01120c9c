/*
 * Counts how long the same Menu window has been up and, after kSettle seconds, has the finger tap
 * its second button, play.
 */
#include "game/menus/menu_autoplay.h"

#include "game/autoplay/auto_finger.h"
#include "game/menus/menu.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace game {

void MenuAutoplay::Update() {
  // A busy finger or a transition pauses the count; it does not restart it.
  if (!AutoFinger::active() || !AutoFinger::idle() || Zenn::Transition::transitioning) return;
  Zenn::PopupManager* m = Zenn::PopupManager::instance();
  if (!m || !m->window || m->closing || !dynamic_cast<Menu*>(m->currentPopup.get())) {
    window_ = nullptr;
    return;
  }
  // The pointer is only compared, never followed; a different window starts the count afresh.
  if (window_ != m->window.get()) {
    window_ = m->window.get();
    seenFor_ = 0.0f;
  }
  seenFor_ += platform::Time::unscaledDeltaTime();
  if (seenFor_ < kSettle) return;
  auto buttons = m->currentPopup->Buttons();
  if (buttons.size() >= 2) AutoFinger::Tap(buttons[1]->gameObject(), kPause);
}

}  // namespace game
