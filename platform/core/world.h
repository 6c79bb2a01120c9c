#pragma once
// The registry of live game objects and the lifecycle dispatcher. There is one world; the
// current scene is the set of objects not marked to survive loads.
#include <exception>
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
  // Objects in creation order, each one's components in attach order; a pass calls the
  // components that existed when it reached their object. Only components whose class
  // overrides the hook are visited, and only those not yet started are looked at for Start.
  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();

  // Safe invocation of one hook; returns false if it threw.
  template <typename Fn>
  static bool SafeCall(Component* c, const char* hook, Fn&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      Failed(c, hook, e.what());
    } catch (...) {
      Failed(c, hook, nullptr);
    }
    return false;
  }

  // Engine bookkeeping (GameObject): attach order for a new component; a component was
  // awoken (it joins the passes of its hooks); a component is about to be freed.
  static uint64_t NextComponentOrder();
  static void NoteAwoken(Component* c);
  static void Forget(Component* c);
  static void NoteComponentDestroyed(GameObject* owner);
  static void NoteObjectDestroyed();
  // Performs the deferred destruction requested during the frame.
  static void FlushDestroyed();
  // Destroys every object not marked to survive loads (immediately, hooks included).
  static void DestroySceneObjects();
  // Destroys everything (shutdown, test resets).
  static void DestroyAll();

 private:
  // Logs a failed hook and disables the component (except for OnDestroy and OnDisable).
  static void Failed(Component* c, const char* hook, const char* what);
};

}  // namespace platform
