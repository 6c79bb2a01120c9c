#pragma once
// Sound effects on throw-away audio sources. Every call makes its own source under the
// scene object "SFX", so sounds overlap freely; a one-shot cleans itself up once it has
// played (its length plus a second of game time), a looping one is the caller's to stop
// or destroy. With sound switched off nothing is created and the result is empty.
#include <functional>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace Zenn {

class SFX {
 public:
  struct Clip {
    std::shared_ptr<platform::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };

  // The new source, or empty when sound is off or there is no clip.
  static platform::Ref<platform::AudioSource> PlayClip(const Clip& clip);
  static platform::Ref<platform::AudioSource> PlayClip(std::shared_ptr<platform::AudioClip> clip);

  // The parent of all playing sounds, created if missing (it belongs to the current scene).
  static platform::Transform* container();

  // Whether the player has sound on; the game points this at its profile at start-up.
  // Empty means on.
  static std::function<bool()> soundEnabled;

  static platform::Ref<platform::GameObject> _container;
};

}  // namespace Zenn
