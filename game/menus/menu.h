#pragma once
// The main menu's popup: settings and play over the pizzeria, with no background of its own.
#include "zenn/popup_manager.h"

namespace game {

class Menu : public Zenn::PopupManager::Popup {
 public:
  void Show() override;
};

}  // namespace game
