/*
 * Lets the autopilot dismiss a one-button popup, which it recognises by its type, by tapping the
 * last of its buttons.
 */
#include "game/kitchen/kitchen_autoplay.h"

#include "game/autoplay/auto_finger.h"
#include "platform/ui/button.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"

namespace game::KitchenAutoplay {

bool AnswerMessage(const void*& answered) {
  Zenn::PopupManager* m = Zenn::PopupManager::instance();
  if (!m || !m->window || !m->currentPopup) return false;
  auto* message = dynamic_cast<Zenn::Popups::SingleButtonNoTitle*>(m->currentPopup.get());
  if (!message) return false;
  // Already tapped or on its way out: no second tap, but still true because the popup is up.
  if (answered == message || m->closing) return true;
  auto buttons = message->Buttons();
  if (buttons.empty()) return true;
  answered = message;
  AutoFinger::Tap(buttons.back()->gameObject(), 0.8f);
  return true;
}

}  // namespace game::KitchenAutoplay
