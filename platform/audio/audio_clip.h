#pragma once
// A sound held in memory: interleaved PCM (mono or stereo) at a sample rate, with a name.
// Samples are kept as floats in [-1, 1]; 16-bit data is converted on the way in. The
// audio device uploads a clip lazily the first time it is played and frees the upload
// when the clip goes away.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  // Interleaved frames: samples.size() must be a multiple of channels (1 or 2).
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);
  static std::shared_ptr<AudioClip> CreatePcm16(std::string name, int channels, int frequency,
                                                const std::vector<int16_t>& samples);
  // A clip whose length is known now and whose samples are made the first time anything asks
  // for them (on that thread, once): a device that plays nothing only ever needs the length.
  // render returns frames * channels samples (anything else leaves the clip silent) and must
  // own everything it uses.
  using Renderer = std::function<std::vector<float>()>;
  static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int frequency, int frames,
                                             Renderer render);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames (samples per channel).
  int samples() const { return frames_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
  const std::vector<float>& data() const {
    if (render_) std::call_once(renderOnce_, [this] { RenderNow(); });
    return data_;
  }
  // False while a deferred clip has not been rendered yet.
  bool samplesMade() const { return !render_ || rendered_; }
  // The data as 16-bit PCM (what the device uploads), clamped.
  std::vector<int16_t> ToPcm16() const;

  // Set by the device once it holds an upload of this clip (so only uploaded clips ask it
  // to free one; clips made and dropped on loader threads never touch the device).
  mutable bool uploaded = false;

 private:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
  static void Check(const std::string& name, int channels, int frequency);
  void RenderNow() const;
  int channels_;
  int frequency_;
  int frames_;
  mutable std::vector<float> data_;
  // Set only by Deferred, before the clip is shared; read-only afterwards.
  Renderer render_;
  mutable std::once_flag renderOnce_;
  mutable std::atomic<bool> rendered_{false};
};

}  // namespace platform
