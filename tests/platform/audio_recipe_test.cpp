/*
 * Checks how JSON sound recipes become audio clips, from parsing and note names through rendering
 * to loading by path, by name, by address or from a prefetch. Sample data is measured directly for
 * loudness, DC and loop seams, or compared exactly between two renders, which relies on rendering
 * being deterministic. Tests that load clips through Resources or Addressables call
 * RegisterAudioClipLoader first; those that render call SoundSynth directly. The later tests cover
 * renders that are prefetched, dropped unused or cancelled part-way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/assets/addressables.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/sound_synth.h"
#include "platform/core/debug.h"
#include "support/frame_driver.h"

using namespace platform;
using nlohmann::json;

namespace {

// The seam is the jump from a clip's last frame back to its first, and maxStep is the largest jump
// between neighbouring frames inside it. Comparing the two tells whether a loop joins smoothly.
struct Figures {
  float peak = 0, rms = 0, dc = 0, seam = 0, maxStep = 0;
};

// Samples are interleaved, so the previous value of the same channel lies ch places back. The clip
// must not be empty: the averages divide by the data size, and the seam reads the first and last
// frames.
Figures Measure(const AudioClip& clip) {
  Figures f;
  const auto& d = clip.data();
  double sum = 0, sq = 0;
  int ch = clip.channels(), n = clip.samples();
  for (size_t i = 0; i < d.size(); ++i) {
    f.peak = std::max(f.peak, std::fabs(d[i]));
    sum += d[i];
    sq += d[i] * d[i];
    // The first frame has no predecessor, so its ch values are skipped; without this the index
    // would go below zero.
    if (i >= static_cast<size_t>(ch)) f.maxStep = std::max(f.maxStep, std::fabs(d[i] - d[i - ch]));
  }
  f.dc = static_cast<float>(std::fabs(sum / d.size()));
  f.rms = static_cast<float>(std::sqrt(sq / d.size()));
  for (int c = 0; c < ch; ++c) f.seam = std::max(f.seam, std::fabs(d[c] - d[(n - 1) * ch + c]));
  return f;
}

std::shared_ptr<AudioClip> Render(const json& j) { return SoundSynth::Render(SoundRecipe::Parse(j), "Test"); }

}  // namespace

// Every recipe the game ships: loads by path and by bare name, renders the same twice,
// is audible, never clips, has no DC, and (for loops) joins up without a click.
TEST(AudioRecipes, EveryShippedSoundLoadsAndRendersCleanly) {
  RegisterAudioClipLoader();
  auto paths = Resources::List("sounds", ".json");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(paths.empty());
  for (const char* needed : {"Click", "NewItem", "PizzaComplete", "CashRegister", "Whoosh", "Rolling", "Skid",
                             "Crash", "MenuMusic"})
    EXPECT_TRUE(Resources::Exists(std::string("sounds/") + needed + ".json")) << needed;

  LogCapture log;
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    auto clip = Resources::Load<AudioClip>(path);
    ASSERT_TRUE(clip);
    std::string name = std::filesystem::path(path).stem().string();
    EXPECT_EQ(clip->name, name);
    // Loading by bare name here tests the name lookup and, through the data comparison, that a
    // second load gives identical samples.
    auto again = Resources::Load<AudioClip>(name);
    ASSERT_TRUE(again);
    EXPECT_EQ(clip->data(), again->data()) << "not deterministic";

    auto recipe = SoundRecipe::Parse(*Resources::LoadJson(path));
    EXPECT_NEAR(clip->length(), SoundSynth::Length(recipe), 1e-3);
    Figures f = Measure(*clip);
    EXPECT_GT(f.rms, 0.02f) << "nearly silent";
    EXPECT_LE(f.peak, 0.95f);
    // The loudest sample must land on the recipe's own peak, not merely stay below the 0.95
    // ceiling.
    EXPECT_NEAR(f.peak, recipe.peak, 1e-3);
    EXPECT_LT(f.dc, 0.005f);
    // A loop is judged against its own largest step because a noisy sound has big jumps
    // everywhere, so a fixed limit would not fit them all. A one-shot has no seam and must instead
    // fade out to near zero.
    if (recipe.loop)
      EXPECT_LE(f.seam, f.maxStep) << "the loop seam jumps more than any step inside the sound";
    else
      EXPECT_LT(std::fabs(clip->data().back()), 1e-3f) << "a one-shot must end at rest";
  }
  EXPECT_FALSE(log.Contains("Error"));
}

TEST(AudioRecipes, LengthsFollowTheRecipe) {
  struct Case {
    const char* what;
    json recipe;
    float seconds;
  };
  // At tempo 120 a beat lasts 0.5 s, so 3 beats plus a 0.1 s release make 1.6 s, and 2 bars of 4
  // beats make 4 s. An explicit length wins over a longer layer: 0.25 s, although the layer lasts
  // 2 s. In the echo case the tail adds 3 x 0.25 = 0.75 s to the dry sound's 0.12 s.
  const Case cases[] = {
      {"explicit length", {{"length", 0.25}, {"layers", {{{"duration", 2}}}}}, 0.25f},
      {"one event: start + hold + release",
       {{"layers", {{{"start", 0.1}, {"duration", 0.2}, {"env", {{"release", 0.3}}}}}}},
       0.6f},
      {"notes at tempo 120: 3 beats + release",
       {{"tempo", 120}, {"layers", {{{"notes", "C4/1 -/1 E4/1"}, {"env", {{"release", 0.1}}}}}}},
       1.6f},
      {"loop of 2 bars at 120", {{"loop", true}, {"bars", 2}, {"layers", {{{"notes", "C4/4 G4/4"}}}}}, 4.0f},
      {"echo tail: feedback 0.2 -> 3 repeats of 0.25 s",
       {{"echo", {{"delay", 0.25}, {"feedback", 0.2}, {"mix", 0.5}}}, {"layers", {{{"duration", 0.1}}}}},
       0.1f + 0.02f + 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto recipe = SoundRecipe::Parse(c.recipe);
    EXPECT_NEAR(SoundSynth::Length(recipe), c.seconds, 1e-3);
    // The computed length and the rendered clip are checked separately, so the two cannot drift
    // apart.
    auto clip = SoundSynth::Render(recipe, "T");
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
  }
}

TEST(AudioRecipes, NotesPlaceSoundWhereTheBeatsSay) {
  // A note on beat 0 and another on beat 2 at 60 bpm: sound at 0-0.5 s and 2-2.5 s only.
  auto clip = Render({{"tempo", 60},
                      {"length", 3},
                      {"layers",
                       {{{"notes", "A4/0.5 -/1.5 A4/0.5"}, {"env", {{"attack", 0.001}, {"release", 0.001}}}}}}});
  // Turns seconds into sample indices and reads the data one value per frame, which is right for a
  // one-channel clip. The span must cover at least one sample, or the division is by zero.
  auto rmsBetween = [&](float a, float b) {
    double sq = 0;
    int i0 = static_cast<int>(a * clip->frequency()), i1 = static_cast<int>(b * clip->frequency());
    for (int i = i0; i < i1; ++i) sq += clip->data()[i] * clip->data()[i];
    return std::sqrt(sq / (i1 - i0));
  };
  // The windows stay at least 0.05 s clear of the note edges, so the short attack and release do
  // not blur the sound and silence limits.
  EXPECT_GT(rmsBetween(0.05f, 0.45f), 0.3);
  EXPECT_LT(rmsBetween(0.6f, 1.9f), 0.01);
  EXPECT_GT(rmsBetween(2.05f, 2.45f), 0.3);
  EXPECT_LT(rmsBetween(2.6f, 3.0f), 0.01);
}

TEST(AudioRecipes, LoopTailsWrapRoundToTheStart) {
  // The last note rings past the end of the loop: its tail must be heard at the start.
  auto clip = Render({{"loop", true},
                      {"length", 1},
                      {"tempo", 60},
                      {"layers", {{{"notes", "-/0.75 A4/0.25"}, {"env", {{"release", 0.2}}}}}}});
  double early = 0;
  // The note starts at 0.75 s and is held until 1.0 s, the loop's end, so its 0.2 s release falls
  // past it. The recipe begins with a rest, so what is heard in the first 1/20 s can only be that
  // tail wrapped round.
  for (int i = 0; i < clip->frequency() / 20; ++i) early = std::max<double>(early, std::fabs(clip->data()[i]));
  EXPECT_GT(early, 0.05);
}

TEST(AudioRecipes, NoteNames) {
  struct Case {
    const char* name;
    float hz;
  };
  for (const Case& c : {Case{"A4", 440}, Case{"A3", 220}, Case{"C4", 261.626f}, Case{"C#5", 554.365f},
                        Case{"Bb2", 116.541f}, Case{"E6", 1318.51f}})
    EXPECT_NEAR(*SoundRecipe::NoteFrequency(c.name), c.hz, 0.01f) << c.name;
  // In order: a letter outside A to G, no octave, lower case, a two-digit octave, an empty name,
  // and a sharp without an octave.
  for (const char* bad : {"H4", "A", "a4", "A44", "", "C#"}) EXPECT_FALSE(SoundRecipe::NoteFrequency(bad)) << bad;
}

TEST(AudioRecipes, BrokenRecipesSayWhatIsWrong) {
  struct Case {
    json recipe;
    const char* message;
  };
  // Messages are matched as substrings. Layers are counted from zero, so a fault in the second
  // layer is reported as layer 1.
  const Case cases[] = {
      {json::array(), "must be a JSON object"},
      {{{"layers", json::array()}}, "layers"},
      {{{"layers", {{{"wave", "sawtooth"}}}}}, "layer 0: unknown wave 'sawtooth'"},
      {{{"layers", {{{"gain", 1}}, {{"notes", "C4/1 Q9/1"}}}}}, "layer 1: notes: 'Q9' is not a note"},
      {{{"layers", {{{"notes", "C4/0"}}}}}, "bad length"},
      {{{"length", 1000}, {"layers", {{{"gain", 1}}}}}, "length"},
      {{{"channels", 3}, {"layers", {{{"gain", 1}}}}}, "channels"},
      {{{"layers", {{{"env", {{"atack", 0.1}}}}}}}, "layer 0: env: unknown field 'atack'"},
      {{{"layers", {{{"freq", "loud"}}}}}, "freq must be a number"},
      {{{"loop", true}, {"layers", {{{"gain", 1}}}}}, "a loop needs a length or bars"},
      {{{"layers", {{{"notes", "C4/1"}, {"duration", 1}}}}}, "either notes or start/duration"},
  };
  for (const Case& c : cases) {
    try {
      SoundRecipe::Parse(c.recipe);
      // Reached only when Parse accepts the recipe. An exception of another type passes the catch
      // below and GoogleTest reports it as a failure.
      ADD_FAILURE() << "accepted " << c.recipe.dump();
    } catch (const SoundRecipe::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(AudioRecipes, AMissingOrBrokenSoundLoadsAsNothingWithAnError) {
  RegisterAudioClipLoader();
  LogCapture log;
  EXPECT_FALSE(Resources::Load<AudioClip>("NoSuchSound"));
  EXPECT_TRUE(log.Contains("Error - sound NoSuchSound"));
  // A prefetch never taken is waited for and dropped at the end of a run.
  PrefetchAudioClips({"Boost"});
  // Once the unused prefetch has been dropped, the same sound must still load normally, with the
  // same samples each time.
  FinishAudioPrefetches();
  auto boost = Resources::Load<AudioClip>("Boost");
  ASSERT_TRUE(boost);
  EXPECT_EQ(boost->data(), Resources::Load<AudioClip>("Boost")->data());
}

TEST(AudioRecipes, ClipsLoadByAddressInALaterFrame) {
  testing_support::FrameDriver d;
  Addressables::SetDeterministic(true);
  RegisterAudioClipLoader();
  std::shared_ptr<AudioClip> got;
  int64_t asked = Time::frameCount();
  int64_t arrived = -1;
  // The callback writes to locals by reference, so it has to run before the test returns; the two
  // frames below give it the chance.
  Addressables::LoadAssetAsync<AudioClip>("Click", [&](AsyncHandle<AudioClip>& h) {
    got = h.result;
    arrived = Time::frameCount();
  });
  d.Frames(2);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name, "Click");
  // A later frame number proves the result was not handed over inside the request itself.
  EXPECT_GT(arrived, asked);
}

// A prefetched clip is the one a plain load renders; the load takes it once, and a missing
// sound prefetched still loads as nothing, with its error (logged from the worker).
TEST(AudioRecipes, PrefetchedClipsAreTheSameAsLoadedOnes) {
  RegisterAudioClipLoader();
  auto plain = Resources::Load<AudioClip>("Skid");
  ASSERT_TRUE(plain);
  LogCapture log;
  // The duplicate name and the missing sound are deliberate: neither may disturb the clip that is
  // taken.
  PrefetchAudioClips({"Skid", "Skid", "NoSuchSound"});
  auto prefetched = Resources::Load<AudioClip>("Skid");
  ASSERT_TRUE(prefetched);
  EXPECT_EQ(prefetched->name, plain->name);
  EXPECT_EQ(prefetched->data(), plain->data());
  auto after = Resources::Load<AudioClip>("Skid");
  ASSERT_TRUE(after);
  // Both clips are still held here, so two different objects cannot share an address and the
  // pointer comparison is reliable.
  EXPECT_NE(after.get(), prefetched.get()) << "a prefetched clip is taken once";
  EXPECT_FALSE(Resources::Load<AudioClip>("NoSuchSound"));
  EXPECT_TRUE(log.Contains("Error - sound NoSuchSound"));
  // A prefetch never taken is waited for and dropped at the end of a run.
  PrefetchAudioClips({"Boost"});
  FinishAudioPrefetches();
  auto boost = Resources::Load<AudioClip>("Boost");
  ASSERT_TRUE(boost);
  EXPECT_EQ(boost->data(), Resources::Load<AudioClip>("Boost")->data());
}

// A render that is no longer wanted (the program is ending) gives up part-way and yields
// nothing; one that is never told so is the same clip as an ordinary render.
TEST(AudioRecipes, ACancelledRenderGivesUpWithNothing) {
  auto json = Resources::LoadJson("sounds/KerchingBig.json");
  ASSERT_TRUE(json);
  SoundRecipe recipe = SoundRecipe::Parse(*json);
  auto plain = SoundSynth::Render(recipe, "KerchingBig");
  ASSERT_TRUE(plain);

  int asked = 0;
  // The comma expression counts the poll and then answers false, meaning carry on. More than one
  // poll shows that a render can be stopped in the middle.
  auto kept = SoundSynth::Render(recipe, "KerchingBig", [&] { return ++asked, false; });
  ASSERT_TRUE(kept);
  EXPECT_GT(asked, 1);
  EXPECT_EQ(kept->data(), plain->data());

  // Told part-way through: it stops asking soon after and returns nothing.
  int later = 0;
  // Answers true from the third poll onward. Ending with fewer polls than the full render shows
  // that the work was really cut short.
  EXPECT_FALSE(SoundSynth::Render(recipe, "KerchingBig", [&] { return ++later > 2; }));
  EXPECT_LT(later, asked);
  // Cancelled from the very first poll, the render must also return nothing.
  EXPECT_FALSE(SoundSynth::Render(recipe, "KerchingBig", [] { return true; }));
}

