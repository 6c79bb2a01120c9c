/*
 * Turns cancel, menu and restart presses into the GameController calls the HUD buttons stand for.
 * Cancel or menu wins over restart, and a press is consumed before the controller acts on it.
 */
#include "game/ride/controller/ride_keys.h"

#include "game/ride/controller/game_controller.h"
#include "zenn/controls.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace game {

void RideKeys::Update() {
  GameController* c = controller.get();
  if (!c || c->gameOver || Zenn::PopupManager::PopupShowing() || Zenn::Transition::transitioning) return;
  if (Zenn::Controls::CancelDown() || Zenn::Controls::MenuDown()) {
    Zenn::Controls::Consume();
    c->SettingsButton();
  } else if (Zenn::Controls::RestartDown()) {
    Zenn::Controls::Consume();
    c->RestartButton();
  }
}

}  // namespace game
