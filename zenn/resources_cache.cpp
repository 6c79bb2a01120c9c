/*
 * Reports resource kinds that have no loader, loads sounds, and builds scene objects from cached
 * templates. Both Instantiate overloads end in one path that fetches the template through
 * LoadGameObject, so repeated calls for one path share the stored template and each builds its own
 * copy.
 */
#include "zenn/resources_cache.h"

#include "platform/audio/audio_clip_loader.h"
#include "platform/core/debug.h"

namespace Zenn {

void ResourcesCache::NoLoader(const std::string& path) {
  platform::Debug::LogError("Error - ResourcesCache - nothing can load \"" + path +
                            "\" yet: no loader is registered for its kind");
}

std::shared_ptr<platform::AudioClip> ResourcesCache::LoadAudioClip(const std::string& path) {
  // Must come before Load, which logs an error and returns nullptr while the kind has no loader.
  platform::RegisterAudioClipLoader();  // idempotent; the audio layer may not be up yet
  return Load<platform::AudioClip>(path);
}

platform::GameObject* ResourcesCache::Instantiate(const std::string& path) { return Instantiate(path, nullptr, false); }

platform::GameObject* ResourcesCache::Instantiate(const std::string& path, platform::Transform* parent,
                                                  bool worldPositionStays) {
  // Null means either an unknown path or a kind without a loader; in the second case NoLoader has
  // already logged, so two errors appear.
  auto prefab = LoadGameObject(path);
  if (!prefab) {
    platform::Debug::LogError("Error - ResourcesCache - cannot instantiate \"" + path + "\": no such template");
    return nullptr;
  }
  platform::GameObject* g = prefab->Instantiate(parent, worldPositionStays);
  if (!g) platform::Debug::LogError("Error - ResourcesCache - the template \"" + path + "\" built nothing");
  return g;
}

}  // namespace Zenn
