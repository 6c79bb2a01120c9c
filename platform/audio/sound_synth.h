#pragma once
// Our small synthesiser: renders a sound recipe (see sound_recipe.h for the format) to an
// audio clip. Deterministic: the same recipe gives the same samples on every run.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"

namespace platform {

class SoundSynth {
 public:
  static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe, const std::string& name);
  // The clip's length in seconds, as Render will make it.
  static float Length(const SoundRecipe& recipe);
};

}  // namespace platform
