#pragma once
// Scenes are registered by name as build functions that create their objects. Loading
// by name replaces the current scene between frames: objects not marked to survive loads
// are destroyed, then the build function runs.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder build);
  static bool Exists(const std::string& name);
  static std::vector<std::string> Names();

  // Requests a load; it happens after the current frame. Returns false for an unknown name
  // (logged as an error; the current scene stays).
  static bool LoadScene(const std::string& name);
  // Loads at once (start-up and tests).
  static bool LoadSceneNow(const std::string& name);
  static bool HasPendingLoad();
  static void ApplyPendingLoad();

  static const std::string& activeSceneName();
  static int loadCount();

  // Called after each load with the new scene's name (e.g. to set up a fresh physics world),
  // and before each unload with the old one.
  static int OnSceneLoaded(std::function<void(const std::string&)> fn);
  static int OnSceneUnloading(std::function<void(const std::string&)> fn);
};

}  // namespace platform
