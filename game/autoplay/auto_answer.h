#pragma once
// The autopilot's side of a screen off the road: a component on a popup's window that, once
// the window has settled and the finger is free, asks the screen what a sensible player would
// touch next and taps it through AutoFinger, so the same code runs as for a person.
//
// Answered<Popup> is a message popup that answers itself that way with a chosen button.
#include <functional>

#include "game/autoplay/auto_finger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_template.h"
#include "zenn/popup_manager.h"

namespace platform {
class GameObject;
}

namespace game {

class AutoAnswer : public platform::Component {
 public:
  // What to tap now; nullptr while there is nothing to do yet.
  std::function<platform::GameObject*()> decide;
  float settle = 0.6f;    // seconds after the window appeared before the first touch
  float thinking = 0.3f;  // the finger's pause before pressing
  float between = 0.35f;  // seconds after a tap before the next decision

  void OnEnable() override;
  void Update() override;

  // Adds the answering to a popup's window when the run plays itself; nullptr otherwise.
  static AutoAnswer* Attach(Zenn::PopupManager::Popup& popup, std::function<platform::GameObject*()> decide);

 private:
  float openedAt_ = -1.0f;
  float lastTap_ = -1.0f;
};

// A message popup (SingleButtonNoTitle, TwoButtonNoTitle) whose button `autoButton` (template
// order) the autopilot taps.
template <typename Base>
class Answered : public Base {
 public:
  std::function<int()> autoButton = [] { return 0; };
  void Show() override {
    Base::Show();
    platform::Ref<platform::GameObject> w = this->window;
    std::function<int()> choose = autoButton;
    AutoAnswer::Attach(*this, [w, choose]() -> platform::GameObject* {
      if (!w) return nullptr;
      auto buttons = platform::UiTemplate::Buttons(w.get());
      int i = choose ? choose() : 0;
      return i >= 0 && i < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(i)]->gameObject() : nullptr;
    });
  }
};

}  // namespace game
