#pragma once
// A short line at the foot of the screen that names the keys (or the controller's buttons)
// of what is on screen, from the first key press on: a player who reaches for the keyboard in
// the ride learns that Esc opens the settings, and reaching the kitchen with the keys still
// in hand, that the arrows flick the dough. Each line shows once a run, for a few seconds,
// and never takes a touch; while the player taps, no line comes.
//
// The game says which line belongs to the moment (the current scene, an open popup); the
// hint itself only decides when to show it.
#include <functional>
#include <string>

#include "zenn/controls.h"

namespace Zenn {

class KeyHint {
 public:
  // The line for now, for the device in use (keyboard or controller); "" for none.
  using Lines = std::function<std::string(Controls::Device)>;

  static constexpr float kFadeInTime = 0.25f;
  static constexpr float kShowTime = 4.0f;
  static constexpr float kFadeOutTime = 0.5f;

  // Installs the per-frame hook (after input, beside the focus navigator). Idempotent; a
  // second call replaces the lines.
  static void Install(Lines lines);
  static void Uninstall();
  static bool installed();

  // The line on screen now ("" when none), and how opaque it is (0..1).
  static const std::string& showing();
  static float alpha();
  // Lines already shown this run come back after this (tests, a new profile).
  static void Forget();

  // The per-frame work (the hook calls it; tests may too).
  static void Process();
};

}  // namespace Zenn
