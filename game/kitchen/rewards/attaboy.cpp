/*
 * Loads the praise pictures and jingles in the background and plays one banner from them.
 * LoadAfterFirstScene holds the loading back until the first scene is settled, LoadImages fills
 * the static arrays, and Show uses them only after allLoaded is set. Load callbacks can arrive
 * after a Reset, so each carries the round it was started in and is ignored if that has passed. In
 * Show the band and the word run on separate timelines that meet again before the window closes.
 */
#include "game/kitchen/rewards/attaboy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "platform/assets/addressables.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_loader.h"
#include "zenn/co.h"
#include "zenn/sfx.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using Zenn::Co;

// Reset clears started but leaves hooked set, so the scene callback is registered only once while
// loading can be started again.
struct LoadState {
  bool started = false;
  bool hooked = false;
  int loaded = 0;
  int round = 0;  // bumped by Reset, so that loads of an earlier round no longer count
};

LoadState& L() {
  static LoadState s;
  return s;
}

}  // namespace

void Attaboy::LoadImages() {
  LoadState& s = L();
  if (s.started) return;
  s.started = true;
  const int round = s.round;
  const double began = platform::Time::realtimeSinceStartup();
  RewardPictures::RegisterPraisePainters();
  // The painters and loaders are set up before the first request that depends on them.
  platform::SpriteLoader::Install();
  platform::RegisterAudioClipLoader();
  // Counts a finished load whether or not it produced an asset; otherwise one failure would keep
  // allLoaded false for good.
  auto counted = [round] {
    if (L().round == round) ++L().loaded;
  };
  for (int i = 0; i < kLevels; ++i) {
    platform::Addressables::LoadAssetAsync<platform::Sprite>(
        "Attaboy" + std::to_string(i), [i, round, counted](platform::AsyncHandle<platform::Sprite>& h) {
          if (L().round == round) attaboys[i] = h.result;
          counted();
        });
    platform::Addressables::LoadAssetAsync<platform::Sprite>(
        "AttaboyGradient" + std::to_string(i), [i, round, counted](platform::AsyncHandle<platform::Sprite>& h) {
          if (L().round == round) gradients[i] = h.result;
          counted();
        });
  }
  for (int i = 0; i < kSounds; ++i)
    platform::Addressables::LoadAssetAsync<platform::AudioClip>(
        "Win" + std::to_string(i), [i, round, counted](platform::AsyncHandle<platform::AudioClip>& h) {
          if (L().round == round) soundEffects[i] = h.result;
          counted();
        });
  // The wait also ends when the round changes, so a Reset does not leave it polling for a count
  // that belongs to a newer round. The check after it keeps such a wait from setting allLoaded.
  Co::WaitUntil([round] { return L().round != round || L().loaded >= kLoads; })->Then([round, began] {
    if (L().round != round) return;
    platform::Debug::Log("All attaboys loaded");
    allLoaded = true;
    long long ms = std::llround((platform::Time::realtimeSinceStartup() - began) * 1000.0);
    platform::Debug::Log("Attaboys: " + std::to_string(ms) + "ms");
  });
}

void Attaboy::LoadAfterFirstScene() {
  if (L().hooked) return;
  L().hooked = true;
  auto done = std::make_shared<bool>(false);
  // The callback runs for later scenes as well, so the shared flag limits the work to the first
  // one.
  platform::SceneManager::OnSceneLoaded([done](const std::string&) {
    if (*done) return;
    *done = true;
    // Behind whatever the first scene asked for (its road, characters, sounds), as the reward
    // pictures wait: a ride opened first thing should not queue behind twenty paintings.
    Co::WaitUntil([] { return platform::Addressables::pendingCount() == 0; })->Then([] { LoadImages(); })->Unscaled();
  });
}

void Attaboy::Reset() {
  LoadState& s = L();
  // Loads already under way are not cancelled; raising the round makes their callbacks drop the
  // results instead of filling the cleared arrays.
  ++s.round;
  s.started = false;
  s.loaded = 0;
  allLoaded = false;
  gradients.fill(nullptr);
  attaboys.fill(nullptr);
  soundEffects.fill(nullptr);
}

void Attaboy::Show() {
  if (!allLoaded) {
    // No window: the manager takes the overlay down at once (see the header).
    platform::Debug::Log("Attaboy - the praise pictures are still loading; this banner is skipped");
    return;
  }
  prefabName = "Attaboy";
  animationType = Zenn::PopupManager::AnimationType::none;
  noBackground = true;
  Popup::Show();
  auto images = Images();
  if (images.size() < 2) {
    platform::Debug::LogError("Error - Attaboy - its window needs a band and a word image");
    return;
  }
  // Out-of-range intensities use the nearest level: 9 becomes 7, which plays jingle 3.
  const int i = std::clamp(intensity, 0, kLevels - 1);
  platform::Image* band = images[0];
  platform::Image* word = images[1];
  band->sprite = gradients[i];
  word->sprite = attaboys[i];
  // A picture that failed to load is left out rather than drawn as a plain box.
  if (!band->sprite) band->SetEnabled(false);
  if (!word->sprite) word->SetEnabled(false);
  word->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  // Both images start invisible, the word by scale and the band by alpha, so nothing flashes up
  // before the first animation step.
  band->SetAlpha(0.0f);
  Zenn::SFX::PlayClip(soundEffects[kSoundIndex[i]]);

  Ref<platform::Image> bandRef(band);
  Ref<GameObject> wordObj(word->gameObject());
  // Holds this banner's own window, so the delayed close can tell whether it still exists.
  Ref<GameObject> own = window;
  // The band takes one second: 0.2 fading in, 0.6 held and 0.2 fading out.
  Co::Animate(0.2f, [bandRef](float f) {
    if (bandRef) bandRef->SetAlpha(f);
  })->Wait(0.6f)->Animate(0.2f, [bandRef](float f) {
    if (bandRef) bandRef->SetAlpha(1.0f - f);
  });
  // The word also takes one second, as 0.3, 0.5 and 0.2. Because the two chains run independently,
  // this one waits for the band's alpha to reach zero before closing, so the fade is not cut off.
  Co::Animate(0.3f, [wordObj](float f) {
    if (wordObj) wordObj->transform().SetLocalScale({f, f, 1.0f});
  }, Co::Ease::OutElastic)
      ->Wait(0.5f)
      ->Animate(0.2f, [wordObj](float f) {
        if (wordObj) wordObj->transform().SetLocalScale({1.0f - f, 1.0f - f, 1.0f});
      }, Co::Ease::In)
      ->WaitUntil([bandRef] { return !bandRef || bandRef->alpha() <= 0.0f; })
      ->Then([own] {
        // Only while this banner is still the one on screen.
        if (own) Zenn::PopupManager::Close(false);
      });
}

}  // namespace game
