#pragma once
// The autopilot's finger off the road. When the run plays itself (--autopilot), a screen that
// waits for the player (a popup's button, a dialogue to tap through, the dough to flick) asks
// the finger for a gesture, and the gesture reaches the game through the input system exactly
// as a real finger's would: a press in one frame, moves, a release in a later frame. So the
// autopilot plays every screen by the same rules a person does, and a screen needs nothing
// of its own to be played but the decision what to touch.
//
// Gestures are queued and played one after another on real (unscaled) time, so they go on
// while the game is paused under a popup.
#include <glm/glm.hpp>
#include <vector>

namespace platform {
class GameObject;
}

namespace game {

class AutoFinger {
 public:
  // True when the run plays itself; set once by the command line (--autopilot).
  static bool active();
  static void SetActive(bool on);

  // Taps the centre of a UI element (an element of an overlay canvas) after `delay` seconds.
  static void Tap(platform::GameObject* uiElement, float delay = 0.5f);
  // Taps a screen point (pixels, origin bottom left) after `delay` seconds.
  static void TapAt(glm::vec2 pixel, float delay = 0.5f);
  // Presses at `from`, moves to `to` over `duration` seconds and lets go there.
  static void Flick(glm::vec2 from, glm::vec2 to, float duration, float delay = 0.5f);

  // Nothing queued and the finger is up: a screen may decide its next gesture.
  static bool idle();
  // Forgets every queued gesture (lifting the finger if it is down).
  static void Clear();

  // The centre of a UI element on the screen, in pixels.
  static glm::vec2 CentreOf(platform::GameObject* uiElement);
};

}  // namespace game
