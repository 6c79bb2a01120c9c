#pragma once
// The three interface sounds every scene needs, loaded once at start-up and kept for the
// life of the process. Until all three have arrived Get returns nothing (and playing
// nothing plays nothing), so an early tap is simply silent.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Zenn {

class CachedSoundEffects {
 public:
  static const std::vector<std::string> cachedSoundEffects;  // "Click", "NewItem", "PizzaComplete"
  static std::vector<std::shared_ptr<platform::AudioClip>> clips;
  static int loadedCount;

  // Starts the loads by address, all at once (the app calls it after the first scene has
  // loaded). Later calls do nothing while the cache is filled or filling.
  static void LoadClips();
  static bool allLoaded();
  // The clip for an id once all are loaded; nothing before that or for an unknown id.
  static std::shared_ptr<platform::AudioClip> Get(const std::string& id);

  // Empties the cache so LoadClips starts over (tests).
  static void Clear();
};

}  // namespace Zenn
