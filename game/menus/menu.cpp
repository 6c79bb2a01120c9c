/*
 * Opens the menu window and wires its first two buttons by position: settings, then play. Settings
 * swaps this popup for another through the queue, while play leaves the choice of what follows to
 * MenuController::Play.
 */
#include "game/menus/menu.h"

#include <memory>

#include "game/menus/menu_controller.h"
#include "game/menus/settings_menu.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "zenn/popups.h"

namespace game {

using Zenn::PopupManager;

void Menu::Show() {
  noBackground = true;
  animationType = PopupManager::AnimationType::slideVertical;
  prefabName = "Menu";
  Popup::Show();
  auto buttons = Buttons();
  if (buttons.size() < 2) {
    platform::Debug::LogError("Error - Menu - the window needs 2 buttons (settings, play), has " +
                              std::to_string(buttons.size()));
    return;
  }
  buttons[0]->onClick.AddListener([] {
    // Without this, a second tap while the window closes would queue the settings again.
    if (PopupManager::IsClosing()) return;
    Zenn::Popups::TapFeedback();
    PopupManager::AddToQueue(std::make_shared<SettingsMenu>());
    PopupManager::Close(false);
  });
  buttons[1]->onClick.AddListener([] {
    if (PopupManager::IsClosing()) return;
    Zenn::Popups::TapFeedback();
    // Play closes this popup itself when it queues the order board, so its result is not needed
    // here.
    MenuController::Play();
  });
  platform::Time::SetTargetFrameRate(60);
}

}  // namespace game
