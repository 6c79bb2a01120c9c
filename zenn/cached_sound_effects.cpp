/*
 * Loads a fixed list of sounds asynchronously and hands them out by name once all loads have
 * finished. LoadClips starts one load per name, the completions fill clips and raise loadedCount,
 * and Get returns null until the count is full. Clear resets this state so that LoadClips can run
 * again.
 */
#include "zenn/cached_sound_effects.h"

#include <chrono>

#include "platform/assets/addressables.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/debug.h"

namespace Zenn {

const std::vector<std::string> CachedSoundEffects::cachedSoundEffects = {"Click", "NewItem", "PizzaComplete"};
std::vector<std::shared_ptr<platform::AudioClip>> CachedSoundEffects::clips;
int CachedSoundEffects::loadedCount = 0;

namespace {
// Completions of loads started before a Clear belong to nobody.
int g_generation = 0;
// Makes repeated LoadClips calls do nothing until Clear.
bool g_started = false;
}  // namespace

void CachedSoundEffects::LoadClips() {
  if (g_started) return;
  g_started = true;
  platform::RegisterAudioClipLoader();
  auto began = std::chrono::steady_clock::now();
  // The slots must exist before a completion writes to clips[i], whose index matches
  // cachedSoundEffects.
  clips.assign(cachedSoundEffects.size(), nullptr);
  loadedCount = 0;
  int generation = g_generation;
  for (size_t i = 0; i < cachedSoundEffects.size(); ++i) {
    platform::Addressables::LoadAssetAsync<platform::AudioClip>(
        cachedSoundEffects[i], [i, generation, began](platform::AsyncHandle<platform::AudioClip>& h) {
          // After a Clear the slot may be gone, and counting an old load would make a newer batch
          // look finished early.
          if (generation != g_generation) return;
          // A failed load still counts (its slot stays empty, the loader logged why), so
          // the other sounds are not held back for ever.
          clips[i] = h.result;
          ++loadedCount;
          if (allLoaded()) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
            platform::Debug::Log("Sound effects: " + std::to_string(ms.count()) + "ms");
          }
        });
  }
}

bool CachedSoundEffects::allLoaded() { return loadedCount >= static_cast<int>(cachedSoundEffects.size()); }

std::shared_ptr<platform::AudioClip> CachedSoundEffects::Get(const std::string& id) {
  // A null result can mean still loading, a failed load or an unknown id.
  if (!allLoaded()) return nullptr;
  for (size_t i = 0; i < cachedSoundEffects.size() && i < clips.size(); ++i)
    if (cachedSoundEffects[i] == id) return clips[i];
  return nullptr;
}

void CachedSoundEffects::Clear() {
  // Raising the generation disowns loads still under way; they are not cancelled, but their
  // completions return early.
  ++g_generation;
  g_started = false;
  clips.clear();
  loadedCount = 0;
}

}  // namespace Zenn
