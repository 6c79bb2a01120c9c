#pragma once
// Audio clips from content: a clip is rendered from its recipe, content/sounds/<Name>.json,
// when it is loaded. Registers the typed loaders so that both
//   Resources::Load<AudioClip>("sounds/Click.json")      (a built-in resource by path)
//   Addressables::LoadAssetAsync<AudioClip>("Click", ...) (an asset by address)
// work; Resources::Load<AudioClip>("Click") works too. Safe to call more than once.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

void RegisterAudioClipLoader();

// "Click" -> "sounds/Click.json"; a path ending in ".json" is kept as it is.
std::string AudioClipPathForAddress(const std::string& address);

// Renders the clip at a resource path (or, with clips rendered on demand, works out its
// length and leaves the samples for later); nullptr (and an error line in the log) when the
// file is missing or its recipe is broken. The clip is named after the file.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);

// With a device that plays nothing (headless runs) a clip loads with its length only and
// renders its samples when something first asks for them, which the null device never does.
// The audio device sets this when it opens (on for the null device) and clears it on close.
void RenderAudioClipsOnDemand(bool onDemand);

// Starts rendering these clips (addresses or paths, as LoadAudioClip takes them) on worker
// threads now, for a scene that will load them synchronously while it is being built: the
// first LoadAudioClip of each then takes the rendered clip, waiting for it if need be,
// instead of rendering it on the calling thread. An address already on its way is skipped.
void PrefetchAudioClips(const std::vector<std::string>& addresses);
// Stops the prefetched clips still rendering (cut short, they wait only a moment) and
// drops those not taken: a run may end before its scene loaded them, and no render may run
// on into the program's exit. A load on a loader's worker that was waiting for one of them
// gets nothing; the program shuts the loads down next.
void FinishAudioPrefetches();

}  // namespace platform
