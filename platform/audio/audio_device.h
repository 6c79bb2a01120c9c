#pragma once
// The sound output. Open() tries OpenAL Soft and falls back to a null device that
// accepts everything and plays nothing (no sound card, a headless run, a broken
// driver); the game cannot tell which one it got. Either way the device announces
// itself with exactly one log line.
//
// Sound is played on voices: a fixed pool of OpenAL sources (or their null twins). A
// voice is handed out by StartVoice and taken back when its sound ends or is stopped;
// the handle then goes stale and every call on it is a harmless no-op. When every
// voice is busy the oldest non-looping sound is cut off for the new one; if all of them
// loop, the new sound is dropped with a warning. Nothing here ever throws or crashes.
//
// The null device keeps a play head per voice, advanced each frame by the real frame
// time times the pitch, so "is it still playing?" behaves as it would with sound.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioClip;

class AudioDevice {
 public:
  enum class Backend { None, OpenAL, Null };

  // Opens the device (OpenAL, falling back to null) or, with Backend::Null, the null device
  // directly (headless runs). outputName picks an OpenAL output by name (empty: the
  // system's default). Returns what was opened; an open device is kept as it is.
  static Backend Open(Backend wanted = Backend::OpenAL, const std::string& outputName = "");
  // Stops everything and releases the device (application exit; tests).
  static void Close();
  static Backend backend();
  static bool isNull() { return backend() != Backend::OpenAL; }
  static const std::string& deviceName();

  // Overall volume (the listener's gain), 0..1.
  static void SetMasterVolume(float volume);
  static float masterVolume();

  struct Voice {
    int index = -1;
    uint32_t generation = 0;
    explicit operator bool() const { return index >= 0; }
  };

  // Starts a clip on a free voice; an empty handle when the clip is null or nothing is free.
  // Opens the null device if nothing was opened yet.
  static Voice StartVoice(std::shared_ptr<const AudioClip> clip, float gain, float pitch, bool loop,
                          float offsetSeconds = 0);
  static void StopVoice(Voice voice);
  static void PauseVoice(Voice voice, bool paused);
  static void SetVoiceGain(Voice voice, float gain);
  static void SetVoicePitch(Voice voice, float pitch);
  static void SetVoiceLoop(Voice voice, bool loop);
  // Playing and not paused.
  static bool IsVoicePlaying(Voice voice);
  // Still owns its voice (playing or paused).
  static bool IsVoiceAlive(Voice voice);
  // Play head in seconds within the clip.
  static float VoiceTime(Voice voice);

  static int activeVoices();
  static int voiceCount();
  // Caps the pool below what the device gave us (tests of exhaustion); 0 restores it.
  static void SetVoiceLimit(int limit);

  // Advances the null play heads and reclaims finished voices. The frame loop calls it
  // (a PreFrame hook installed on open); exposed for tests.
  static void Update(float unscaledDeltaTime);

  // A clip is going away: free its upload.
  static void ForgetClip(const AudioClip* clip);

  // Pitch is kept in this range (OpenAL takes no negative or zero pitch).
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 8.0f;
};

}  // namespace platform
