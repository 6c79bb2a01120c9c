#pragma once
// The registry of live game objects and the lifecycle dispatcher. There is one world; the
// current scene is the set of objects not marked to survive loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

class World {
 public:
  static GameObject* Add(std::unique_ptr<GameObject> obj);
  static const std::vector<std::unique_ptr<GameObject>>& objects();
  static int objectCount();

  // Calls a hook on every active, enabled component, catching and logging failures
  // (a component whose hook throws is disabled so one bad object cannot stall the game).
  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();

  // Safe invocation of one hook; returns false if it threw.
  static bool SafeCall(Component* c, const char* hook, const std::function<void()>& fn);

  static void NoteComponentDestroyed(GameObject* owner);
  // Performs the deferred destruction requested during the frame.
  static void FlushDestroyed();
  // Destroys every object not marked to survive loads (immediately, hooks included).
  static void DestroySceneObjects();
  // Destroys everything (shutdown, test resets).
  static void DestroyAll();
};

}  // namespace platform
