#pragma once
// The main menu scene's controller ("Menu"): the menu music (which plays on, quieter, into
// the tutorial), the Menu popup with play and settings, the shop's rating stars and its sign,
// and vibration switched on for a new player whose device can vibrate.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class SignText;

class MenuController : public platform::Component {
 public:
  static constexpr float kMusicVolume = 0.6f;
  static constexpr float kTutorialMusicVolume = 0.3f;
  static constexpr float kMusicFadeTime = 0.5f;
  static constexpr float kStarSpacing = 5.4f;  // between the stars of the row, in its parent's units
  static constexpr const char* kHiringText = "NOW HIRING!";
  static constexpr const char* kTvText = "AS SEEN ON TV!";

  platform::Ref<platform::GameObject> starContainer;  // five stars, in order
  platform::Ref<platform::GameObject> nowHiring;      // the sign in the window (a SignText)
  platform::Ref<platform::AudioSource> music;

  // True while the menu music plays (on into the tutorial); the story and tutorial read it.
  inline static bool playingMenuMusic = false;
  inline static platform::Ref<MenuController> instance;

  // Stars shown for a number of range items bought: 3, 4, then 5.
  static int VisibleStars(int distanceItemsPurchased);
  // The row's horizontal position that centres `visible` stars: 5.4 × (1 − (visible − 3) / 2).
  static float StarRowX(int visible);
  // What both play buttons do: the tutorial for a new player, otherwise the order board.
  // Returns true when it changed scene (the caller keeps its popup), false when it queued
  // the board.
  static bool Play();
  // The menu music's clip: its load starts on the first call (the splash asks early).
  static std::shared_ptr<platform::AudioClip> MusicClip();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartMusic();
  void ShowRating();
  bool reportedInteractive_ = false;
};

}  // namespace game
