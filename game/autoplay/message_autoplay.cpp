/*
 * Lets the autopilot dismiss single-button messages: a pre-frame hook watches the current popup,
 * times how long its window has been up and taps its first button once.
 */
#include "game/autoplay/message_autoplay.h"

#include "game/autoplay/auto_finger.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace game {
namespace {

struct Watch {
  const void* window = nullptr;
  float seenFor = 0.0f;
  bool tapped = false;
  int hook = 0;
};

Watch& State() {
  static Watch w;
  return w;
}

void Look() {
  Watch& w = State();
  Zenn::PopupManager* m = Zenn::PopupManager::instance();
  if (!AutoFinger::active() || !m || !m->window || m->closing ||
      !dynamic_cast<Zenn::Popups::SingleButtonNoTitle*>(m->currentPopup.get())) {
    // Forgetting the window makes the reading time start over when a message is next seen.
    w.window = nullptr;
    return;
  }
  if (w.window != m->window.get()) {
    // The hook id is carried over because a zero there would let a later Install add a second
    // hook.
    w = Watch{m->window.get(), 0.0f, false, w.hook};
    return;
  }
  w.seenFor += platform::Time::unscaledDeltaTime();
  // The window has slid in and been read; one press per message.
  if (w.tapped || w.seenFor < MessageAutoplay::kReadingTime || !AutoFinger::idle() || Zenn::Transition::transitioning)
    return;
  auto buttons = m->currentPopup->Buttons();
  if (buttons.empty()) return;
  // Set only once a button exists, so a window still without buttons is tried again next frame.
  w.tapped = true;
  AutoFinger::Tap(buttons[0]->gameObject(), 0.0f);
}

}  // namespace

void MessageAutoplay::Install() {
  Watch& w = State();
  if (!w.hook) w.hook = platform::Engine::AddHook(platform::Engine::Hook::PreFrame, Look);
}

}  // namespace game
