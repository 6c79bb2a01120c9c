/*
 * Checks sound playback, the preloaded effects and haptics against a null audio device, so no
 * sound hardware is needed. PlayClip first asks the sound switch, then puts a new source under a
 * root object called "SFX". One-shots remove themselves after a delay in game time, while loops
 * last until the caller or a scene change ends them. Silent clips of known length and fixed frame
 * steps make those lifetimes countable in frames. The switches, the device and the effect cache
 * are shared static state, so tests set or clear them around their checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/addressables.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/audio/audio_device.h"
#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

using namespace platform;
using testing_support::FrameDriver;
using Zenn::CachedSoundEffects;
using Zenn::SFX;

namespace {

// Mono at 1000 samples a second, so half a second is 500 zeros.
std::shared_ptr<AudioClip> Silence(float seconds, const std::string& name) {
  return AudioClip::Create(name, 1, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

// Gives 0 both for an empty container and for none at all, so a test that cares about the
// difference looks for the object itself.
int ChildrenOfContainer() {
  GameObject* c = GameObject::Find("SFX");
  return c ? static_cast<int>(c->transform().children().size()) : 0;
}

// The device is reopened for each test so that voices from an earlier one are not counted. The
// switches are cleared afterwards because a function left in them would decide what later tests
// hear or feel.
class SfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Close();
    AudioDevice::Open(AudioDevice::Backend::Null);
  }
  void TearDown() override {
    SFX::soundEnabled = nullptr;
    Zenn::Haptics::hapticsEnabled = nullptr;
    AudioDevice::Close();
  }
};

}  // namespace

TEST_F(SfxTest, WithSoundOffNothingIsCreated) {
  FrameDriver d;
  SFX::soundEnabled = [] { return false; };
  // Comparing the object count catches a container or source created before the switch was asked.
  int objects = World::objectCount();
  EXPECT_FALSE(SFX::PlayClip(Silence(1, "Click")));
  EXPECT_FALSE(SFX::PlayClip(SFX::Clip{Silence(1, "Skid"), 0.5f, 1.1f, true}));
  EXPECT_EQ(World::objectCount(), objects);
  EXPECT_EQ(GameObject::Find("SFX"), nullptr);
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(SfxTest, WithSoundOnASourcePlaysTheNamedClipAsAsked) {
  FrameDriver d;
  SFX::soundEnabled = [] { return true; };
  auto skid = Silence(0.5f, "Skid");
  // The fields are the clip, its volume, its pitch and whether it loops, as the checks below read
  // them back.
  auto src = SFX::PlayClip(SFX::Clip{skid, 0.25f, 1.1f, false});
  ASSERT_TRUE(src);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip, skid);
  EXPECT_EQ(src->gameObject()->name, "Skid");
  EXPECT_FLOAT_EQ(src->volume, 0.25f);
  EXPECT_FLOAT_EQ(src->pitch, 1.1f);
  EXPECT_FALSE(src->loop);
  ASSERT_NE(GameObject::Find("SFX"), nullptr);
  EXPECT_EQ(src->transform().parent(), SFX::container());
  EXPECT_EQ(SFX::container()->parent(), nullptr);

  // Every call gets its own source; nothing plays a missing clip.
  auto again = SFX::PlayClip(skid);
  EXPECT_NE(again.get(), src.get());
  EXPECT_EQ(ChildrenOfContainer(), 2);
  // A null clip must not leave an empty source behind, so the child count stays at 2.
  EXPECT_FALSE(SFX::PlayClip(nullptr));
  EXPECT_EQ(ChildrenOfContainer(), 2);
}

TEST_F(SfxTest, AOneShotStaysForItsLengthPlusASecondOfGameTime) {
  // With steps of 0.1 seconds, a 2 second clip plus one second is 30 frames: the object is still
  // there after 29 and gone after the next.
  FrameDriver d(0.1f);
  auto src = SFX::PlayClip(Silence(2, "Crash"));
  // A Ref turns false once its object is destroyed, so it can still be tested when a raw pointer
  // could not.
  Ref<GameObject> obj(src->gameObject());
  d.Frames(29);
  EXPECT_TRUE(obj);
  EXPECT_FALSE(src->isPlaying());  // the sound itself is long over
  d.Frame();
  EXPECT_FALSE(obj);

  // Paused game: the object waits for the game to run again.
  src = SFX::PlayClip(Silence(0.5f, "Click"));
  obj = src->gameObject();
  // The 100 paused frames add nothing to the wait. The clip's 0.5 seconds plus one then take 15
  // running frames.
  Time::SetTimeScale(0);
  d.Frames(100);
  EXPECT_TRUE(obj);
  Time::SetTimeScale(1);
  d.Frames(15);
  EXPECT_FALSE(obj);
}

TEST_F(SfxTest, ALoopIsTheCallersToStop) {
  FrameDriver d(0.1f);
  auto src = SFX::PlayClip(SFX::Clip{Silence(0.5f, "Rolling"), 1, 1, true});
  // Ten seconds is twenty times the clip's length, far beyond the point where a one-shot would
  // have been removed.
  d.Frames(100);
  ASSERT_TRUE(src);
  EXPECT_TRUE(src->isPlaying());
  GameObject::Destroy(src->gameObject());
  // The voice count is read after a frame has run, so that the destruction has taken effect.
  d.Frame();
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(SfxTest, ASceneChangeEndsTheSoundsAndTheNextSoundMakesANewContainer) {
  FrameDriver d(0.1f);
  SceneManager::Register("Next", [] {});
  auto src = SFX::PlayClip(SFX::Clip{Silence(1, "Rolling"), 1, 1, true});
  Transform* before = SFX::container();
  // The container goes with its scene, so the raw pointer must not be used afterwards. This Ref is
  // what shows that it is gone.
  Ref<GameObject> oldContainer(before->gameObject());
  // The load is carried out during the following frame, not inside this call.
  SceneManager::LoadScene("Next");
  d.Frame();
  EXPECT_FALSE(src);
  EXPECT_FALSE(oldContainer);
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
  auto next = SFX::PlayClip(Silence(1, "Click"));
  ASSERT_TRUE(next);
  EXPECT_EQ(next->transform().parent(), SFX::container());
  // Only the new sound is under the new container; nothing was carried over from the old one.
  EXPECT_EQ(ChildrenOfContainer(), 1);
}

TEST_F(SfxTest, CachedSoundEffectsLoadEachClipOnceAndOnlyAnswerWhenAllAreIn) {
  FrameDriver d;
  Addressables::SetDeterministic(true);
  // The cache is static, so clips loaded earlier in the process would make the "not loaded yet"
  // checks fail.
  CachedSoundEffects::Clear();
  LogCapture log;
  CachedSoundEffects::LoadClips();
  CachedSoundEffects::LoadClips();  // a second call starts nothing
  EXPECT_FALSE(CachedSoundEffects::allLoaded());
  // Until every clip has arrived the answer is null, even for an id whose own load may be
  // finished, so callers must accept a null. PlayClip does.
  EXPECT_EQ(CachedSoundEffects::Get("Click"), nullptr);
  // Bounded, so a load that never finishes fails the next check and does not hang the test.
  for (int i = 0; i < 5 && !CachedSoundEffects::allLoaded(); ++i) d.Frame();
  ASSERT_TRUE(CachedSoundEffects::allLoaded());
  EXPECT_EQ(CachedSoundEffects::loadedCount, 3);
  for (const std::string id : {"Click", "NewItem", "PizzaComplete"}) {
    auto clip = CachedSoundEffects::Get(id);
    ASSERT_TRUE(clip) << id;
    EXPECT_EQ(clip->name, id);
  }
  EXPECT_EQ(CachedSoundEffects::Get("Whoosh"), nullptr);  // not one of the cached ids
  // Two calls to LoadClips but one timing line, so the second did not start another load.
  EXPECT_EQ(log.Count("Sound effects: "), 1);
  for (auto& line : log.lines())
    if (line.text.starts_with("Sound effects: ")) {
      EXPECT_TRUE(line.text.ends_with("ms")) << line.text;
    }

  auto click = CachedSoundEffects::Get("Click");
  // Calling again after everything is in keeps the same clip objects, and the count stays at 3
  // where a reload would have added to it.
  CachedSoundEffects::LoadClips();
  d.Frames(3);
  EXPECT_EQ(CachedSoundEffects::Get("Click"), click);
  EXPECT_EQ(CachedSoundEffects::loadedCount, 3);
  EXPECT_EQ(log.Count("Sound effects: "), 1);

  // A button tap the way the game does it.
  auto src = SFX::PlayClip(CachedSoundEffects::Get("Click"));
  ASSERT_TRUE(src);
  EXPECT_EQ(src->gameObject()->name, "Click");
}

TEST_F(SfxTest, HapticsFollowThePlayersSwitch) {
  // The request count is a running total, so the test compares against where it started and not
  // against zero.
  int before = platform::Haptics::requestCount();
  Zenn::Haptics::hapticsEnabled = [] { return false; };
  Zenn::Haptics::Light();
  Zenn::Haptics::Medium();
  Zenn::Haptics::Heavy();
  Zenn::Haptics::Soft();
  // Presets go through the same switch as the named calls, so neither way gets past it.
  Zenn::Haptics::PlayPreset(Zenn::Haptics::Preset::SoftImpact);
  EXPECT_EQ(platform::Haptics::requestCount(), before);
  Zenn::Haptics::hapticsEnabled = [] { return true; };
  Zenn::Haptics::Heavy();
  Zenn::Haptics::PlayPreset(Zenn::Haptics::Preset::LightImpact);
  EXPECT_EQ(platform::Haptics::requestCount(), before + 2);
  Zenn::Haptics::hapticsEnabled = nullptr;  // not set by the game yet: on
  Zenn::Haptics::Soft();
  EXPECT_EQ(platform::Haptics::requestCount(), before + 3);
}
