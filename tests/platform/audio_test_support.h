#pragma once
// Shared bits of the audio tests: a clean device per test and clips of known length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace audio_test {

// OpenAL Soft's own silent backend, so the OpenAL code path can run on machines without
// a sound card. It must be chosen before the library's first use, hence at load time.
inline const bool kUseOpenALNullBackend = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

// A 440 Hz tone of the given length.
inline std::shared_ptr<platform::AudioClip> Tone(float seconds, const std::string& name = "Tone", int rate = 8000) {
  int n = static_cast<int>(seconds * rate);
  std::vector<float> s(n);
  for (int i = 0; i < n; ++i) s[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / rate);
  return platform::AudioClip::Create(name, 1, rate, std::move(s));
}

// Every test starts and ends with no device open.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::AudioDevice::Close(); }
  void TearDown() override { platform::AudioDevice::Close(); }
};

}  // namespace audio_test
