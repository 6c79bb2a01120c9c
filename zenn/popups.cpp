/*
 * Each Show names its template, has the base Show build the window, and only then fills in the
 * texts and wires the buttons through CloseHandler, which leads back to the manager's ClosePopup.
 */
#include "zenn/popups.h"

#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace Zenn {

void Popups::TapFeedback() {
  Haptics::Light();
  SFX::PlayClip(CachedSoundEffects::Get("Click"));
}

std::function<void()> Popups::CloseHandler(std::function<void()> action) {
  return [action = std::move(action)] {
    // Buttons can still be tapped during the exit animation; this keeps a second tap from running
    // the action again.
    if (PopupManager::IsClosing()) return;
    if (action) action();
    if (PopupManager* m = PopupManager::instance()) m->ClosePopup(false);
    TapFeedback();
  };
}

void Popups::SingleButtonNoTitle::Show() {
  closeOnBackgroundClick = false;
  prefabName = "SingleButtonNoTitle";
  Popup::Show();
  auto texts = Texts();
  // The size checks also cover a window that could not be built, when both lists are empty.
  if (texts.size() > 0) texts[0]->SetText(message);
  if (texts.size() > 1) texts[1]->SetText(buttonLabel);
  auto buttons = Buttons();
  if (!buttons.empty()) {
    buttons[0]->onClick.AddListener(CloseHandler(clickAction));
    cancelButton = buttons[0];  // the only answer is also the way out
  }
}

void Popups::TwoButtonNoTitle::Show() {
  closeOnBackgroundClick = false;
  prefabName = "TwoButtonNoTitle";
  Popup::Show();
  auto texts = Texts();
  if (texts.size() > 0) texts[0]->SetText(message);
  if (texts.size() > 1) texts[1]->SetText(leftButtonLabel);
  if (texts.size() > 2) texts[2]->SetText(rightButtonLabel);
  auto buttons = Buttons();
  if (buttons.size() > 0) {
    buttons[0]->onClick.AddListener(CloseHandler(leftButtonAction));
    cancelButton = buttons[0];  // "No": backing out never takes the destructive answer
  }
  if (buttons.size() > 1) buttons[1]->onClick.AddListener(CloseHandler(rightButtonAction));
  if (destructive && buttons.size() > 1) {
    auto* left = buttons[0]->GetComponent<platform::Image>();
    auto* right = buttons[1]->GetComponent<platform::Image>();
    // Only the colours change places; labels, actions and cancelButton stay with their buttons.
    // Both images are needed, otherwise neither colour changes.
    if (left && right) std::swap(left->color, right->color);
  }
}

}  // namespace Zenn
