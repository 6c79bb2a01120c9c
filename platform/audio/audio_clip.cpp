#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_device.h"

namespace platform {

AudioClip::AudioClip(std::string n, int channels, int frequency, std::vector<float> samples)
    : name(std::move(n)), channels_(channels), frequency_(frequency), data_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': channels must be 1 or 2");
  if (frequency <= 0) throw std::invalid_argument("audio clip '" + name + "': sample rate must be positive");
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
  std::vector<int16_t> out(data_.size());
  for (size_t i = 0; i < data_.size(); ++i) {
    float v = std::clamp(data_[i], -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

}  // namespace platform
