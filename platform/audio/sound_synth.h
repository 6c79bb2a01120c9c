#pragma once
// Our small synthesiser: renders a sound recipe (see sound_recipe.h for the format) to an
// audio clip. Deterministic: the same recipe gives the same samples on every run.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"

namespace platform {

class SoundSynth {
 public:
  // Asked now and then while rendering (a long sound takes milliseconds); once it says yes
  // the render gives up and returns nullptr. A program that is ending does not wait for
  // sounds nobody will hear.
  using Cancelled = std::function<bool()>;
  static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe, const std::string& name,
                                           const Cancelled& cancelled = {});
  // The same clip with only its length worked out now: the samples are rendered the first
  // time something asks for them (AudioClip::Deferred). For a device that plays nothing.
  static std::shared_ptr<AudioClip> RenderLater(const SoundRecipe& recipe, const std::string& name);
  // The clip's length in seconds, as Render will make it.
  static float Length(const SoundRecipe& recipe);
  // Its length in frames (samples per channel).
  static int Frames(const SoundRecipe& recipe);
};

}  // namespace platform
