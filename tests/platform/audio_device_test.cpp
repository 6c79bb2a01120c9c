#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/audio/audio_device.h"
#include "platform/core/debug.h"

using namespace platform;
using audio_test::AudioTest;
using audio_test::Tone;

using AudioDeviceTest = AudioTest;

TEST_F(AudioDeviceTest, NullDeviceIsAnnouncedOnceWhetherAskedForOrFallenBackTo) {
  struct Case {
    const char* what;
    AudioDevice::Backend wanted;
    const char* output;
  };
  for (const Case& c : {Case{"headless", AudioDevice::Backend::Null, ""},
                        Case{"no such output", AudioDevice::Backend::OpenAL, "No Such Sound Card"}}) {
    SCOPED_TRACE(c.what);
    AudioDevice::Close();
    LogCapture log;
    EXPECT_EQ(AudioDevice::Open(c.wanted, c.output), AudioDevice::Backend::Null);
    EXPECT_TRUE(AudioDevice::isNull());
    // Opening again, and using it, says nothing more.
    AudioDevice::Open(c.wanted, c.output);
    auto v = AudioDevice::StartVoice(Tone(0.5f), 1, 1, false);
    EXPECT_TRUE(AudioDevice::IsVoicePlaying(v));
    AudioDevice::Update(1.0f);
    ASSERT_EQ(log.Count("Audio: "), 1);
    EXPECT_TRUE(log.Contains("null audio device"));
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(AudioDeviceTest, UsingSoundBeforeOpeningFallsBackToTheNullDevice) {
  LogCapture log;
  auto v = AudioDevice::StartVoice(Tone(0.2f), 1, 1, false);
  EXPECT_TRUE(v);
  EXPECT_EQ(AudioDevice::backend(), AudioDevice::Backend::Null);
  EXPECT_EQ(log.Count("null audio device"), 1);
}

TEST_F(AudioDeviceTest, NullVoicesFollowTheClockAndThePitch) {
  AudioDevice::Open(AudioDevice::Backend::Null);
  auto clip = Tone(1.0f);
  auto normal = AudioDevice::StartVoice(clip, 1, 1, false);
  auto fast = AudioDevice::StartVoice(clip, 1, 2, false);
  auto looped = AudioDevice::StartVoice(clip, 1, 1, true);
  AudioDevice::Update(0.6f);
  EXPECT_NEAR(AudioDevice::VoiceTime(normal), 0.6f, 1e-4);
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(normal));
  EXPECT_FALSE(AudioDevice::IsVoicePlaying(fast));  // 1.2 s of a 1 s clip
  AudioDevice::Update(0.6f);
  EXPECT_FALSE(AudioDevice::IsVoicePlaying(normal));
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(looped));
  EXPECT_NEAR(AudioDevice::VoiceTime(looped), 0.2f, 1e-4);
  EXPECT_EQ(AudioDevice::activeVoices(), 1);
}

TEST_F(AudioDeviceTest, StaleHandlesAreHarmless) {
  AudioDevice::Open(AudioDevice::Backend::Null);
  auto a = AudioDevice::StartVoice(Tone(0.1f), 1, 1, false);
  AudioDevice::StopVoice(a);
  auto b = AudioDevice::StartVoice(Tone(0.1f), 1, 1, false);  // likely the same slot
  // The old handle must not reach the new sound.
  AudioDevice::StopVoice(a);
  AudioDevice::SetVoiceGain(a, 0);
  EXPECT_FALSE(AudioDevice::IsVoicePlaying(a));
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(b));
  EXPECT_FALSE(AudioDevice::StartVoice(nullptr, 1, 1, false));
}

TEST_F(AudioDeviceTest, AFullPoolCutsTheOldestOneShotAndNeverALoop) {
  AudioDevice::Open(AudioDevice::Backend::Null);
  AudioDevice::SetVoiceLimit(3);
  LogCapture log;
  auto loop = AudioDevice::StartVoice(Tone(1), 1, 1, true);
  auto first = AudioDevice::StartVoice(Tone(1), 1, 1, false);
  auto second = AudioDevice::StartVoice(Tone(1), 1, 1, false);
  auto third = AudioDevice::StartVoice(Tone(1), 1, 1, false);
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(loop));
  EXPECT_FALSE(AudioDevice::IsVoicePlaying(first));
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(second));
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(third));

  // All looping: new sounds are dropped, with one warning for the lot.
  AudioDevice::StopVoice(second);
  AudioDevice::StopVoice(third);
  AudioDevice::StartVoice(Tone(1), 1, 1, true);
  AudioDevice::StartVoice(Tone(1), 1, 1, true);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(AudioDevice::StartVoice(Tone(1), 1, 1, true));
  EXPECT_EQ(log.Count("voices loop"), 1);
  EXPECT_EQ(AudioDevice::activeVoices(), 3);
}

// The real OpenAL path, on OpenAL Soft's silent backend (skipped if it is not available).
TEST_F(AudioDeviceTest, OpenALVoicesPlayStopAndSurviveExhaustion) {
  LogCapture log;
  if (AudioDevice::Open(AudioDevice::Backend::OpenAL) != AudioDevice::Backend::OpenAL)
    GTEST_SKIP() << "no OpenAL device here";
  EXPECT_EQ(log.Count("Audio: "), 1);
  auto clip = Tone(2.0f);
  auto v = AudioDevice::StartVoice(clip, 0.5f, 1.5f, false);
  ASSERT_TRUE(v);
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(v));
  AudioDevice::PauseVoice(v, true);
  EXPECT_FALSE(AudioDevice::IsVoicePlaying(v));
  EXPECT_TRUE(AudioDevice::IsVoiceAlive(v));
  AudioDevice::PauseVoice(v, false);
  AudioDevice::StopVoice(v);
  EXPECT_FALSE(AudioDevice::IsVoicePlaying(v));

  // Far more sounds than voices, some with clips that die at once: nothing breaks.
  int started = 0;
  for (int i = 0; i < AudioDevice::voiceCount() * 3; ++i)
    started += AudioDevice::StartVoice(i % 2 ? clip : Tone(0.5f), 1, 1, false) ? 1 : 0;
  EXPECT_EQ(started, AudioDevice::voiceCount() * 3);
  EXPECT_EQ(AudioDevice::activeVoices(), AudioDevice::voiceCount());
  AudioDevice::Update(0);
  AudioDevice::Close();
  EXPECT_EQ(AudioDevice::backend(), AudioDevice::Backend::None);
}

// The null device only needs a clip's length, so with it clips load unrendered and render
// when something asks for their samples; they are then the clips a device with sound gets.
TEST_F(AudioDeviceTest, WithTheNullDeviceClipsLoadWithTheirLengthAndRenderOnlyWhenAsked) {
  AudioDevice::Open(AudioDevice::Backend::Null);
  auto later = Resources::Load<AudioClip>("Skid");
  ASSERT_TRUE(later);
  EXPECT_FALSE(later->samplesMade());
  auto voice = AudioDevice::StartVoice(later, 1, 1, false);
  AudioDevice::Update(later->length() * 0.5f);
  EXPECT_TRUE(AudioDevice::IsVoicePlaying(voice));
  AudioDevice::Update(later->length());
  EXPECT_FALSE(AudioDevice::IsVoicePlaying(voice));
  EXPECT_FALSE(later->samplesMade()) << "playing on the null device needs no samples";

  AudioDevice::Close();
  auto now = Resources::Load<AudioClip>("Skid");
  ASSERT_TRUE(now);
  EXPECT_TRUE(now->samplesMade());
  EXPECT_EQ(later->samples(), now->samples());
  EXPECT_EQ(later->length(), now->length());
  EXPECT_EQ(later->data(), now->data());
  EXPECT_TRUE(later->samplesMade());
  EXPECT_EQ(later->ToPcm16(), now->ToPcm16());

  // A device with sound gets its clips rendered while they load.
  if (AudioDevice::Open(AudioDevice::Backend::OpenAL) == AudioDevice::Backend::OpenAL) {
    auto heard = Resources::Load<AudioClip>("Skid");
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->samplesMade());
  }

  // A renderer that makes the wrong amount leaves a silent clip of the promised length.
  auto wrong = AudioClip::Deferred("Wrong", 2, 8000, 10, [] { return std::vector<float>(7, 1.0f); });
  EXPECT_EQ(wrong->samples(), 10);
  EXPECT_EQ(wrong->data(), std::vector<float>(20, 0.0f));
}
