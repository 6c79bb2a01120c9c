#pragma once
// The music under the story and the tutorial. When sound is on and the menu's music is not
// already playing on into this scene, the scene's tune starts at volume 0.3 on an object that
// survives the next change of scene; once the scene is left it fades out over 1 s and goes.
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace game {

class StoryMusic {
 public:
  static constexpr float kVolume = 0.3f;
  static constexpr float kFadeTime = 1.0f;

  // The clip of a recipe name ("StoryMusic", "TutorialMusic"), rendered once per run.
  static std::shared_ptr<platform::AudioClip> Clip(const std::string& recipe);
  // Starts `clip` for the scene `scene` as described above; empty when nothing was started.
  static platform::Ref<platform::AudioSource> Start(std::shared_ptr<platform::AudioClip> clip, const std::string& scene);
};

}  // namespace game
