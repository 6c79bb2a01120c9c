/*
 * Turns float samples, 16-bit PCM or a deferred renderer into shared clips, and turns clips back
 * into 16-bit PCM for upload. The factories run Check before the private constructor, which
 * divides by the channel count. A deferred clip starts with a frame count and no samples; data()
 * triggers RenderNow through a once flag, and ToPcm16 goes through data(), so converting such a
 * clip renders it first.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_device.h"

namespace platform {

// Members initialize in declaration order, so frames_ reads the sample count before data_ moves
// the vector away; 6 stereo samples give 3 frames.
AudioClip::AudioClip(std::string n, int channels, int frequency, std::vector<float> samples)
    : name(std::move(n)), channels_(channels), frequency_(frequency),
      frames_(static_cast<int>(samples.size() / static_cast<size_t>(channels))), data_(std::move(samples)) {}

void AudioClip::Check(const std::string& name, int channels, int frequency) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': channels must be 1 or 2");
  if (frequency <= 0) throw std::invalid_argument("audio clip '" + name + "': sample rate must be positive");
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, int frequency, int frames,
                                               Renderer render) {
  Check(name, channels, frequency);
  if (frames < 0) throw std::invalid_argument("audio clip '" + name + "': negative length");
  if (!render) return Create(std::move(name), channels, frequency, std::vector<float>(static_cast<size_t>(frames) * channels));
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, {}));
  // The constructor counted 0 frames from the empty vector, so the promised length is put in here.
  clip->frames_ = frames;
  clip->render_ = std::move(render);
  return clip;
}

void AudioClip::RenderNow() const {
  std::vector<float> samples = render_();
  size_t size = static_cast<size_t>(frames_) * channels_;
  if (samples.size() == size) data_ = std::move(samples);
  else data_.assign(size, 0.0f);
  // Set last, so samplesMade() cannot report true while data_ is still being filled.
  rendered_ = true;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  Check(name, channels, frequency);
  if (samples.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("audio clip '" + name + "': sample count is not a multiple of the channels");
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::CreatePcm16(std::string name, int channels, int frequency,
                                                  const std::vector<int16_t>& samples) {
  std::vector<float> f(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
  return Create(std::move(name), channels, frequency, std::move(f));
}

AudioClip::~AudioClip() {
  if (uploaded) AudioDevice::ForgetClip(this);
}

std::vector<int16_t> AudioClip::ToPcm16() const {
  const std::vector<float>& d = data();
  std::vector<int16_t> out(d.size());
  for (size_t i = 0; i < d.size(); ++i) {
    float v = std::clamp(d[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps +1.0 inside int16_t, where 32768 would overflow; -1.0 becomes -32767.
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

}  // namespace platform
