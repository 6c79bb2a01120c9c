// Sound recipes: any text is refused with a reason or renders a clip of bounded length with
// finite samples.
#include <cmath>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/sound_synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  nlohmann::json j;
  if (!fuzz::Json(data, size, &j)) return 0;
  platform::SoundRecipe recipe;
  try {
    recipe = platform::SoundRecipe::Parse(j);
  } catch (const platform::SoundRecipe::Error&) {
    return 0;
  }
  float length = platform::SoundSynth::Length(recipe);
  if (!std::isfinite(length) || length < 0.0f || length > 61.0f) std::abort();
  auto clip = platform::SoundSynth::Render(recipe, "Fuzz");
  if (!clip) std::abort();
  for (float v : clip->data())
    if (!(std::fabs(v) <= 1.0f)) std::abort();
  return 0;
}
