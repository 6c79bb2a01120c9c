#pragma once
// Pointer routing for the UI, once per frame right after input is applied (UiSystem::Install
// hooks it to Engine::Hook::AfterInput). The topmost graphic under the pointer that takes
// touches — highest canvas sorting order first, within a canvas the last drawn first — gets
// the press; the nearest object at or above it with a Button or PointerEvents handles it.
// A button's onClick fires on release over the same button. The hit test itself runs once a
// frame at most: on a frame with a press or a release when routing, otherwise on the first
// question below (so a frame where nobody asks and nothing is pressed costs nothing).
//
// Game code asks before reacting to the pointer:
//   IsPointerOverUI()   a UI graphic that takes touches is under the pointer this frame
//   pointerCaptured()   the pointer belongs to the UI this frame: while pressed (and on the
//                       frame of release), when the press began on UI; otherwise when over UI.
//                       A press that began on the scene stays the scene's while held.
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace platform {

class EventSystem {
 public:
  static void Process();

  static bool IsPointerOverUI();
  static bool pointerCaptured();
  // The graphic under the pointer this frame, and the object handling the current press.
  static Graphic* hovered();
  static GameObject* pressedObject();

  // Forgets any press in progress (scene changes, tests).
  static void Reset();
};

}  // namespace platform
