#pragma once
// What the story and the tutorial share about Bruno's voice: his four moods, the eight voice
// clips (three neutral, three happy, a scoff, a mutter) and which clip a mood plays on a line.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace game {

enum class StoryMood : int32_t { neutral = 0, happy = 1, scoff = 2, talkUnderBreath = 3 };

class StoryVoice {
 public:
  static constexpr int kClipCount = 8;
  // The recipes (content/sounds/<name>.json) in clip order: 0-2 neutral, 3-5 happy, 6 scoff,
  // 7 under the breath.
  static const std::array<const char*, kClipCount>& ClipNames();
  // The eight clips, rendered once per run on first use (a clip that fails to load is empty).
  static const std::vector<std::shared_ptr<platform::AudioClip>>& Clips();

  static const char* MoodName(StoryMood mood);
  // Index into the eight clips for a mood on line `n`: neutral n mod 3, happy n mod 3 + 3,
  // scoff 6, under the breath 7; -1 for a value outside the moods. Logs "Getting clip: <mood>"
  // (or "Something went wrong!" for -1).
  static int ClipIndex(StoryMood mood, int n);
  // The clip ClipIndex picks from `clips`, or nothing.
  static std::shared_ptr<platform::AudioClip> Pick(const std::vector<std::shared_ptr<platform::AudioClip>>& clips,
                                                   StoryMood mood, int n);
};

}  // namespace game
