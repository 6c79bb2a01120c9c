#pragma once
// Plain scene queries and direct loads (no transition, no save). Build indices are the
// positions of the registered scene names as SceneManager::Names() lists them.
#include <string>

namespace Zenn {

class Game {
 public:
  static const std::string& sceneName();
  static bool LoadScene(const std::string& sceneName);
  // False (and an error line) for an index outside the registered scenes.
  static bool LoadScene(int buildIndex);
  // The active scene's index, or -1 when none is loaded.
  static int buildIndex();
  // Logs "reload scene" and loads the active scene again.
  static void ReloadScene();
};

}  // namespace Zenn
