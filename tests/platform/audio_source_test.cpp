#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "support/frame_driver.h"

using namespace platform;
using audio_test::Tone;
using testing_support::FrameDriver;

namespace {

class AudioSourceTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    AudioDevice::Open(AudioDevice::Backend::Null);
  }
  AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip) {
    auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    return src;
  }
};

}  // namespace

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthFrameByFrame) {
  FrameDriver d(0.1f);
  auto* src = MakeSource("Beep", Tone(0.5f));
  src->Play();
  std::vector<bool> playing;
  for (int i = 0; i < 7; ++i) {
    d.Frame();
    playing.push_back(src->isPlaying());
  }
  // Played during setup; after 0.4 s it still sounds, after 0.5 s it is over.
  EXPECT_EQ(playing, (std::vector<bool>{true, true, true, true, false, false, false}));
  EXPECT_EQ(AudioDevice::activeVoices(), 0);

  // Pitch 2 halves the time; a paused source is not playing and does not advance.
  src->pitch = 2;
  src->Play();
  d.Frame();
  src->Pause();
  d.Frames(10);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->isPaused());
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  d.Frame();
  EXPECT_NEAR(src->time(), 0.4f, 1e-3);
  d.Frame();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingSound) {
  FrameDriver d(0.1f);
  auto* src = MakeSource("Engine", Tone(1.0f));
  src->Play();
  src->loop = true;  // a non-looping sound turned into a loop while it plays
  d.Frames(15);
  EXPECT_TRUE(src->isPlaying());
  src->loop = false;
  src->Apply();
  d.Frames(10);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsCodeBuiltAndReactivatedSources) {
  FrameDriver d(0.1f);
  auto* src = MakeSource("Music", Tone(5));
  src->loop = true;
  d.Frame();  // Start: clip was set after AddComponent
  EXPECT_TRUE(src->isPlaying());
  src->gameObject()->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
  src->gameObject()->SetActive(true);
  EXPECT_TRUE(src->isPlaying());

  auto* quiet = MakeSource("Quiet", Tone(5));
  quiet->playOnAwake = false;
  d.Frame();
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, ALoopSurvivesASceneLoadOnlyWhenMarked) {
  FrameDriver d(0.1f);
  SceneManager::Register("Other", [] {});
  auto* kept = MakeSource("Menu music", Tone(1));
  kept->loop = true;
  kept->Play();
  GameObject::DontDestroyOnLoad(kept->gameObject());
  Ref<AudioSource> keptRef(kept);
  auto* dropped = MakeSource("Scene music", Tone(1));
  dropped->loop = true;
  dropped->Play();
  Ref<AudioSource> droppedRef(dropped);
  EXPECT_EQ(AudioDevice::activeVoices(), 2);

  SceneManager::LoadScene("Other");
  d.Frames(25);  // through the load and well past the clip's length
  ASSERT_EQ(SceneManager::activeSceneName(), "Other");
  ASSERT_TRUE(keptRef);
  EXPECT_TRUE(keptRef->isPlaying());
  EXPECT_FALSE(droppedRef);
  EXPECT_EQ(AudioDevice::activeVoices(), 1);  // the dropped source gave its voice back

  GameObject::Destroy(keptRef->gameObject());
  d.Frame();
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
  FrameDriver d(0.1f);
  auto* src = MakeSource("Bike", Tone(2));
  src->Play();
  src->PlayOneShot(Tone(0.3f, "Ding"), 0.5f);
  src->PlayOneShot(Tone(0.3f, "Ding"), 0.5f);
  EXPECT_EQ(AudioDevice::activeVoices(), 3);
  d.Frames(5);
  EXPECT_EQ(AudioDevice::activeVoices(), 1);
  EXPECT_EQ(src->clip->name, "Tone");  // one-shots leave the clip alone
  src->PlayOneShot(Tone(1, "Ding"));
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(AudioDevice::activeVoices(), 0);

  // A one-shot keeps the source playing after its own clip has ended.
  src->clip = Tone(0.1f);
  src->Play();
  src->PlayOneShot(Tone(1, "Long"));
  d.Frames(3);
  EXPECT_TRUE(src->isPlaying());
}
