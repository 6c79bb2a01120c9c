#pragma once
// Whether the player is looking at the game: the window reports when it gains or loses the
// keyboard focus (another program in front, the window minimised), and whoever cares (the
// ride's pause, the sound) listens. Without a window (headless runs) the game stays focused.
// Listeners survive engine resets: they belong to the program, not to a scene.
#include <functional>

namespace platform {

class Application {
 public:
  static bool isFocused();
  // Listeners run at once, in the order they were added, only when the state changes.
  static void SetFocused(bool focused);
  static int AddFocusListener(std::function<void(bool focused)> listener);
  static void RemoveFocusListener(int id);
};

}  // namespace platform
