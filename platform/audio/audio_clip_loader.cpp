#include "platform/audio/audio_clip_loader.h"

#include <atomic>
#include <filesystem>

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

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& address) {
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

void RegisterAudioClipLoader() {
  static std::atomic<bool> done{false};
  if (done.exchange(true)) return;
  Resources::RegisterLoader<AudioClip>(LoadAudioClip);
  Addressables::RegisterLoader<AudioClip>(LoadAudioClip);
}

}  // namespace platform
