/*
 * Turns an address into a clip by loading its JSON recipe and handing it to the synthesizer,
 * either on the calling thread or ahead of time on async threads. PrefetchAudioClips stores a
 * future per address, and LoadAudioClip takes that future out or renders directly. One mutex
 * guards the map of futures and is released before anything waits on a render. The on-demand flag
 * is read at load time, so it must be set before loading or prefetching.
 */
#include "platform/audio/audio_clip_loader.h"

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>

#include "platform/assets/addressables.h"
#include "platform/assets/resources.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/sound_synth.h"
#include "platform/core/debug.h"

namespace platform {

std::string AudioClipPathForAddress(const std::string& address) {
  if (address.size() > 5 && address.ends_with(".json")) return address;
  return "sounds/" + address + ".json";
}

namespace {

std::atomic<bool>& OnDemand() {
  static std::atomic<bool> onDemand{false};
  return onDemand;
}

std::shared_ptr<AudioClip> Render(const std::string& address, const SoundSynth::Cancelled& cancelled) {
  std::string path = AudioClipPathForAddress(address);
  std::string error;
  auto json = Resources::LoadJson(path, &error);
  if (!json) {
    Debug::LogError("Error - sound " + address + ": " + error);
    return nullptr;
  }
  try {
    SoundRecipe recipe = SoundRecipe::Parse(*json);
    std::string name = std::filesystem::path(path).stem().string();
    if (OnDemand()) return SoundSynth::RenderLater(recipe, name);
    return SoundSynth::Render(recipe, name, cancelled);
  } catch (const std::exception& e) {
    Debug::LogError("Error - sound recipe " + path + ": " + e.what());
    return nullptr;
  }
}

struct Prefetched {
  std::mutex mutex;
  std::map<std::string, std::shared_future<std::shared_ptr<AudioClip>>> clips;
  std::atomic<bool> ending{false};  // FinishAudioPrefetches is waiting: renders may stop
};
Prefetched& Prefetches() {
  static Prefetched p;
  return p;
}

// A load on a loader's worker is of no use once the loads are shutting down.
bool LoadsEnding() { return Addressables::stopping(); }
bool PrefetchesEnding() { return Prefetches().ending || Addressables::stopping(); }

std::shared_ptr<AudioClip> RenderPrefetch(const std::string& address) { return Render(address, PrefetchesEnding); }

}  // namespace

void RenderAudioClipsOnDemand(bool onDemand) { OnDemand() = onDemand; }

void PrefetchAudioClips(const std::vector<std::string>& addresses) {
  // Clips rendered on demand load in no time: nothing to start early.
  if (OnDemand()) return;
  auto& p = Prefetches();
  std::lock_guard<std::mutex> lock(p.mutex);
  for (const auto& a : addresses)
    if (!p.clips.count(a)) p.clips.emplace(a, std::async(std::launch::async, RenderPrefetch, a).share());
}

void FinishAudioPrefetches() {
  std::map<std::string, std::shared_future<std::shared_ptr<AudioClip>>> left;
  auto& p = Prefetches();
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    // Emptying the map under the lock but waiting outside it keeps LoadAudioClip calls on other
    // threads from blocking on the mutex; a load that comes later finds no entry and renders for
    // itself.
    left.swap(p.clips);
  }
  p.ending = true;
  for (auto& [address, rendering] : left) rendering.wait();
  // Cleared once the waits are over, so prefetches started later are not cancelled from the start.
  p.ending = false;
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& address) {
  std::shared_future<std::shared_ptr<AudioClip>> rendering;
  {
    auto& p = Prefetches();
    std::lock_guard<std::mutex> lock(p.mutex);
    auto it = p.clips.find(address);
    if (it != p.clips.end()) {
      // The copy is made before the erase because dropping the last handle to a std::async future
      // blocks until its task ends, which here would happen with the lock held.
      rendering = it->second;
      p.clips.erase(it);  // taken once: a later load renders afresh, as without a prefetch
    }
  }
  return rendering.valid() ? rendering.get() : Render(address, LoadsEnding);
}

void RegisterAudioClipLoader() {
  static std::atomic<bool> done{false};
  // exchange returns the old value, so just the first caller registers, even if two threads arrive
  // together.
  if (done.exchange(true)) return;
  Resources::RegisterLoader<AudioClip>(LoadAudioClip);
  Addressables::RegisterLoader<AudioClip>(LoadAudioClip);
}

}  // namespace platform
