#pragma once
// A sound player on a game object. Plain fields like the rest of the engine: change
// volume, pitch, loop or mute at any time and the playing sound follows within the frame
// (LateUpdate), or at once with Apply().
//
// The source plays while its object is active: deactivating or destroying the object
// stops it and gives its voice back. An object marked to survive scene loads keeps its
// sound playing through the load.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

namespace platform {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;   // 0..1
  float pitch = 1;    // playback speed; 1 = as recorded
  bool loop = false;
  bool mute = false;
  // Start when the source becomes active, or at its first Start when the clip was set
  // after the component was added (code-built scenes) and nothing was played or stopped yet.
  bool playOnAwake = true;

  ~AudioSource() override;

  // Plays clip from its start (restarting it if it was playing).
  void Play();
  void Stop();  // also ends one-shots
  void Pause();
  void UnPause();
  // The clip or a one-shot is sounding (not paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Play head of clip in seconds.
  float time() const;
  // Plays another clip once over whatever is playing, at volume * volumeScale; it does not
  // change clip and is not affected by later volume changes.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

  // Pushes the fields to the playing sound now.
  void Apply();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  float Gain() const;
  AudioDevice::Voice voice_;
  std::vector<AudioDevice::Voice> oneShots_;
  bool paused_ = false;
  bool touched_ = false;  // Play or Stop was called: Start leaves it alone
};

}  // namespace platform
