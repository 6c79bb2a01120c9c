// The order board and the shop on their own: "SandboxBoard" opens the board, "SandboxShop" the
// shop, over the sandbox street (no menu needed). With --money N they show a chosen purse.
// The two lead to each other as in the game; accepting an order goes on to the kitchen.
#include <memory>

#include "game/data/orders.h"
#include "game/ride/people/characters.h"
#include "game/sandbox/sandbox_presentation_scene.h"
#include "game/shop/shop.h"
#include "platform/core/core.h"
#include "zenn/co.h"
#include "zenn/popup_manager.h"

namespace game {

namespace {

// The portraits need the customers, which load once the first scene is up.
void OpenWhenCustomersAreIn(std::function<void()> open) {
  Zenn::Co::WaitUntil([] { return Characters::allLoaded(); })->Then(std::move(open))->Unscaled();
}

}  // namespace

void RegisterSandboxBoardScenes() {
  platform::SceneManager::Register("SandboxBoard", [] {
    BuildPresentationBackdrop(false);
    OpenWhenCustomersAreIn([] { Zenn::PopupManager::AddToQueue(std::make_shared<Orders>()); });
  });
  platform::SceneManager::Register("SandboxShop", [] {
    BuildPresentationBackdrop(true);
    OpenWhenCustomersAreIn([] { Zenn::PopupManager::AddToQueue(std::make_shared<Shop>()); });
  });
}

}  // namespace game
