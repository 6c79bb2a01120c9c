#include "platform/core/core.h"

namespace game {

void RegisterSandboxScenes() {
  platform::SceneManager::Register("Sandbox", [] { platform::GameObject::Create("Sandbox"); });
}

}  // namespace game
