// Bruno's voice clips are babble in four moods that a listener can tell apart: measured on
// the rendered clips, happy lines are higher and brighter than neutral ones, the mutter is
// low, dull and quick, and the scoff is a few slow sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/story/story_voice.h"

using game::StoryVoice;

namespace {

struct Measures {
  float pitch = 0;       // median fundamental of the loud frames, Hz
  float syllables = 0;   // loudness peaks per second
  float brightness = 0;  // mean |slope| over mean |level|: more high partials, higher
  float seconds = 0;
};

Measures Measure(const platform::AudioClip& clip) {
  const std::vector<float>& x = clip.data();
  const int rate = clip.frequency();
  Measures m;
  m.seconds = clip.length();
  // Loudness in 10 ms steps, smoothed over 30 ms.
  const int hop = rate / 100;
  std::vector<float> env;
  for (size_t i = 0; i + hop <= x.size(); i += hop) {
    double e = 0;
    for (int k = 0; k < hop; ++k) e += x[i + k] * x[i + k];
    env.push_back(static_cast<float>(std::sqrt(e / hop)));
  }
  std::vector<float> smooth(env.size());
  for (size_t i = 0; i < env.size(); ++i) {
    float s = 0;
    int n = 0;
    for (int d = -1; d <= 1; ++d)
      if (i + d < env.size()) s += env[i + d], ++n;
    smooth[i] = s / n;
  }
  const float top = *std::max_element(smooth.begin(), smooth.end());
  // A syllable: a peak above 35% of the loudest that the loudness fell well below since the last.
  int peaks = 0;
  float valley = 0;
  bool armed = true;
  for (size_t i = 1; i + 1 < smooth.size(); ++i) {
    float v = smooth[i];
    if (armed && v > 0.35f * top && v >= smooth[i - 1] && v >= smooth[i + 1]) {
      ++peaks;
      armed = false;
      valley = v;
    } else if (!armed) {
      valley = std::min(valley, v);
      if (v < 0.6f * valley || v < 0.2f * top) armed = true;
    }
  }
  m.syllables = peaks / m.seconds;
  // Pitch: autocorrelation of 40 ms frames where the voice is loud.
  std::vector<float> pitches;
  const int frame = rate / 25;
  for (size_t f = 0; f + 1 < env.size(); f += 4) {
    if (smooth[f] < 0.5f * top) continue;
    size_t start = f * hop;
    if (start + frame + rate / 70 >= x.size()) break;
    int best = 0;
    double bestScore = 0;
    for (int lag = rate / 400; lag <= rate / 70; ++lag) {
      double s = 0, e = 0;
      for (int k = 0; k < frame; ++k) {
        s += x[start + k] * x[start + k + lag];
        e += x[start + k + lag] * x[start + k + lag];
      }
      double score = e > 0 ? s / std::sqrt(e) : 0;
      if (score > bestScore) bestScore = score, best = lag;
    }
    if (best) pitches.push_back(static_cast<float>(rate) / best);
  }
  if (!pitches.empty()) {
    std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
    m.pitch = pitches[pitches.size() / 2];
  }
  double slope = 0, level = 0;
  for (size_t i = 1; i < x.size(); ++i) slope += std::fabs(x[i] - x[i - 1]), level += std::fabs(x[i]);
  m.brightness = static_cast<float>(slope / std::max(level, 1e-9));
  return m;
}

}  // namespace

TEST(StoryVoice, TheFourMoodsDifferInPitchRateAndTimbre) {
  const auto& clips = StoryVoice::Clips();
  ASSERT_EQ(clips.size(), 8u);
  std::vector<Measures> m;
  for (size_t i = 0; i < clips.size(); ++i) {
    ASSERT_TRUE(clips[i]) << StoryVoice::ClipNames()[i];
    m.push_back(Measure(*clips[i]));
    SCOPED_TRACE(StoryVoice::ClipNames()[i]);
    EXPECT_GT(m.back().seconds, 0.8f);
    EXPECT_LT(m.back().seconds, 3.0f) << "a line's voice is short";
  }
  auto mean = [&](int from, int to, float Measures::*f) {
    float s = 0;
    for (int i = from; i <= to; ++i) s += m[static_cast<size_t>(i)].*f;
    return s / static_cast<float>(to - from + 1);
  };
  const float neutralPitch = mean(0, 2, &Measures::pitch), happyPitch = mean(3, 5, &Measures::pitch);
  EXPECT_GT(happyPitch, neutralPitch * 1.2f);
  EXPECT_LT(m[7].pitch, neutralPitch) << "the mutter is low";
  const float neutralRate = mean(0, 2, &Measures::syllables), happyRate = mean(3, 5, &Measures::syllables);
  EXPECT_GT(happyRate, neutralRate);
  EXPECT_GT(m[7].syllables, neutralRate) << "the mutter is quick";
  EXPECT_LT(m[6].syllables, neutralRate * 0.6f) << "the scoff is a few slow sounds";
  const float neutralBright = mean(0, 2, &Measures::brightness), happyBright = mean(3, 5, &Measures::brightness);
  EXPECT_GT(happyBright, neutralBright);
  EXPECT_LT(m[7].brightness, neutralBright) << "the mutter is muffled";
  // The three clips of a mood are not the same babble.
  for (int a : {0, 3})
    for (int b = a + 1; b < a + 3; ++b) EXPECT_NE(clips[static_cast<size_t>(a)]->data(), clips[static_cast<size_t>(b)]->data());
}
