#pragma once
// Keyboard and controller play of popups: the open popup's buttons (the order board's cards
// and the shop's items are buttons too) take a focus that Tab / Shift+Tab step through in
// their window's order and the arrow keys, D-pad and stick move across the screen, wrapping
// at the ends. Enter or A presses the focused button (it shows pressed while the key is down
// and clicks on release, as a finger does); Escape, B or Start back out of the popup with
// its cancelButton, or close it as a tap beside it would when it allows that.
//
// A ring in the game's colours shows the focus while the keys are in use; a tap or click
// hides it again. The navigator runs once a frame right after input (an engine hook), before
// any scene code reads the keys, and consumes what it used (see Controls).
#include <vector>

#include "platform/core/input.h"
#include "zenn/controls.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace Zenn {

class FocusNavigator {
 public:
  // Installs the per-frame hook (idempotent; the ring object is made when first needed and
  // again after a reset destroyed it).
  static void Install();
  static void Uninstall();
  static bool installed();

  static platform::Button* focused();
  // The ring is on screen around focused().
  static bool ringVisible();
  // The buttons that can take the focus in a popup's window, in window order: active,
  // interactable and on screen.
  static std::vector<platform::Button*> Candidates(platform::GameObject* window);

  // Steps through `count` items from `current` by `delta`, wrapping (current -1: none yet).
  static int Step(int count, int current, int delta);
  // The item the direction leads to from `current` among screen rectangles: the nearest one
  // ahead (sideways offsets count double); with none ahead it wraps to the far side.
  static int Toward(const std::vector<platform::Rect>& rects, int current, Controls::Direction d);

  // The per-frame work (the hook calls it; tests may too).
  static void Process();
};

}  // namespace Zenn
