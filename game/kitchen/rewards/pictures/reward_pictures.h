#pragma once
// Every picture of the reward popups, by name. The cards', receipt's and progress bar's
// pictures are UiSprites names the window templates use; the praise banner's come by
// address ("Attaboy" + i, "AttaboyGradient" + i) through the sprite loader.
//
// All of them are painted in code. After the first scene has loaded they are painted on a
// loading worker (letters are rasterised first, on the main thread) and registered as they
// arrive; a window built before its pictures arrived paints the missing ones at once.
#include <string>
#include <vector>

namespace game {

class RewardPictures {
 public:
  // UiSprites names in the order they are painted.
  static const std::vector<std::string>& Names();
  static const char* PizzaPicture(int quality);  // 0 raw-ish, 1 good, 2 perfect
  static const char* GradePicture(int grade);     // 0 "PERFECT!" .. 4 "POOR"
  static const char* StampPicture(int index);     // 0..4

  // Hooks the start-up painting to the first scene load (idempotent).
  static void LoadAfterFirstScene();
  // Starts painting now (idempotent): the letters here, the pictures on a worker.
  static void StartLoading();
  // Paints at once whatever has not arrived yet. Main thread.
  static void EnsureReady();
  // Registers the praise banner's painters with the sprite loader, those not registered yet
  // (main thread, as it rasterises the words).
  static void RegisterPraisePainters();
  // Pictures painted so far (tests).
  static int readyCount();
};

}  // namespace game
