#pragma once
// The two ready-made message popups, and the feedback every popup button gives.
#include <functional>
#include <string>

#include "zenn/popup_manager.h"

namespace Zenn {

class Popups {
 public:
  // A message and one button ("OK" unless set). Texts in template order: message, label.
  class SingleButtonNoTitle : public PopupManager::Popup {
   public:
    std::function<void()> clickAction;
    std::string message;
    std::string buttonLabel = "OK";
    void Show() override;
  };

  // A message and two buttons ("No" on the left, "Yes" on the right unless set). Texts in
  // template order: message, left label, right label; buttons: left, right. The template
  // paints the left answer in the warning colour and the right one in the go-ahead colour.
  class TwoButtonNoTitle : public PopupManager::Popup {
   public:
    std::function<void()> leftButtonAction;
    std::function<void()> rightButtonAction;
    std::string message;
    std::string leftButtonLabel = "No";
    std::string rightButtonLabel = "Yes";
    // The right answer destroys something (deleting the save): the two buttons swap colours,
    // so the destructive answer wears the warning colour and the safe one the calm colour.
    bool destructive = false;
    void Show() override;
  };

  // "Click" and the light haptic: what every button tap of the game gives.
  static void TapFeedback();
  // The handler of a popup button that closes its popup: nothing while closing; otherwise
  // the action (which may queue the next popup), the close, the light haptic and "Click".
  static std::function<void()> CloseHandler(std::function<void()> action);
};

}  // namespace Zenn
