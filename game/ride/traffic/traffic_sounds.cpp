/*
 * Keeps one shared clip for each sound name in a map filled from two sides. The preload starts
 * asynchronous loads that store their results when they finish, and a request for a name not yet
 * in the map loads it at once and stores it too.
 */
#include "game/ride/traffic/traffic_sounds.h"

#include <map>

#include "platform/assets/addressables.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/core.h"
#include "zenn/resources_cache.h"

namespace game {
namespace {

std::map<std::string, std::shared_ptr<platform::AudioClip>>& Loaded() {
  static std::map<std::string, std::shared_ptr<platform::AudioClip>> clips;
  return clips;
}

}  // namespace

const std::vector<std::string>& TrafficSounds::Names() {
  static const std::vector<std::string> names{"CarPassing", "BusPassing", "Train",         "Boost", "Smash",
                                              "BirdFlutter", "WindmillCreak", "Clang"};
  return names;
}

void TrafficSounds::Preload() {
  static bool started = false;
  if (started) return;
  started = true;
  platform::RegisterAudioClipLoader();
  for (const auto& name : Names())
    platform::Addressables::LoadAssetAsync<platform::AudioClip>(name, [name](platform::AsyncHandle<platform::AudioClip>& h) {
      // A failed load stores nothing, so a later Get tries that name again.
      if (h.result) Loaded()[name] = h.result;
    });
}

void TrafficSounds::PreloadAfterFirstScene() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // The listener stays subscribed, so this shared flag makes it ignore later scenes.
  auto done = std::make_shared<bool>(false);
  platform::SceneManager::OnSceneLoaded([done](const std::string&) {
    if (*done) return;
    *done = true;
    Preload();
  });
}

// Returns null when the clip cannot be loaded; a null is not cached.
std::shared_ptr<platform::AudioClip> TrafficSounds::Get(const std::string& name) {
  auto it = Loaded().find(name);
  if (it != Loaded().end()) return it->second;
  auto clip = Zenn::ResourcesCache::LoadAudioClip(name);
  if (clip) Loaded()[name] = clip;
  return clip;
}

}  // namespace game
