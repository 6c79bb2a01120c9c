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

std::shared_ptr<AudioClip> Render(const std::string& address) {
  std::string path = AudioClipPathForAddress(address);
  std::string error;
  auto json = Resources::LoadJson(path, &error);
  if (!json) {
    Debug::LogError("Error - sound " + address + ": " + error);
    return nullptr;
  }
  try {
    SoundRecipe recipe = SoundRecipe::Parse(*json);
    return SoundSynth::Render(recipe, std::filesystem::path(path).stem().string());
  } catch (const std::exception& e) {
    Debug::LogError("Error - sound recipe " + path + ": " + e.what());
    return nullptr;
  }
}

struct Prefetched {
  std::mutex mutex;
  std::map<std::string, std::shared_future<std::shared_ptr<AudioClip>>> clips;
};
Prefetched& Prefetches() {
  static Prefetched p;
  return p;
}

}  // namespace

void PrefetchAudioClips(const std::vector<std::string>& addresses) {
  auto& p = Prefetches();
  std::lock_guard<std::mutex> lock(p.mutex);
  for (const auto& a : addresses)
    if (!p.clips.count(a)) p.clips.emplace(a, std::async(std::launch::async, Render, a).share());
}

void FinishAudioPrefetches() {
  std::map<std::string, std::shared_future<std::shared_ptr<AudioClip>>> left;
  {
    auto& p = Prefetches();
    std::lock_guard<std::mutex> lock(p.mutex);
    left.swap(p.clips);
  }
  for (auto& [address, rendering] : left) rendering.wait();
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& address) {
  std::shared_future<std::shared_ptr<AudioClip>> rendering;
  {
    auto& p = Prefetches();
    std::lock_guard<std::mutex> lock(p.mutex);
    auto it = p.clips.find(address);
    if (it != p.clips.end()) {
      rendering = it->second;
      p.clips.erase(it);  // taken once: a later load renders afresh, as without a prefetch
    }
  }
  return rendering.valid() ? rendering.get() : Render(address);
}

void RegisterAudioClipLoader() {
  static std::atomic<bool> done{false};
  if (done.exchange(true)) return;
  Resources::RegisterLoader<AudioClip>(LoadAudioClip);
  Addressables::RegisterLoader<AudioClip>(LoadAudioClip);
}

}  // namespace platform
