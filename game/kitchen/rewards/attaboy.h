#pragma once
// The praise banner shown after the dough has been stretched: a glowing band fades in behind
// a praise word that springs up, both go again after about a second, and the banner closes
// itself. The intensity (0..7) picks the word, the band and one of four jingles.
//
// Its 8 words, 8 bands and 4 jingles load by address once the first scene is up
// (LoadImages); until all 20 have reported back the banner is skipped: it makes no window,
// so the popup manager takes its overlay straight down and nothing blocks the screen.
//
// Window contract ("Attaboy"): its first image is the band, its second the word.
#include <array>
#include <memory>

#include "zenn/popup_manager.h"

namespace platform {
class AudioClip;
class Sprite;
}  // namespace platform

namespace game {

class Attaboy : public Zenn::PopupManager::Popup {
 public:
  static constexpr int kLevels = 8;
  static constexpr int kSounds = 4;
  static constexpr int kLoads = 2 * kLevels + kSounds;
  // The jingle for each intensity.
  static constexpr std::array<int, kLevels> kSoundIndex{0, 0, 1, 1, 2, 2, 3, 3};

  int intensity = 0;

  inline static std::array<std::shared_ptr<platform::Sprite>, kLevels> gradients{};
  inline static std::array<std::shared_ptr<platform::Sprite>, kLevels> attaboys{};
  inline static std::array<std::shared_ptr<platform::AudioClip>, kSounds> soundEffects{};
  inline static bool allLoaded = false;

  // Starts the 20 loads ("Attaboy" + i, "AttaboyGradient" + i, "Win" + i). A failed load
  // leaves its slot empty but still counts. Does nothing once started.
  static void LoadImages();
  // Runs LoadImages once the first scene has loaded and its own loads are done (start-up).
  static void LoadAfterFirstScene();
  // Forgets everything loaded (tests).
  static void Reset();

  void Show() override;
};

}  // namespace game
