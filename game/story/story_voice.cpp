/*
 * Turns a mood and a line number into one of Bruno's voice clips. The clip list is filled once in
 * the order of the names, and the index arithmetic relies on that order, so names, groups and
 * indices have to change together. Picking checks the index against the list it is given, which
 * may be shorter than the full set.
 */
#include "game/story/story_voice.h"

#include "platform/assets/resources.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/debug.h"

namespace game {

const std::array<const char*, StoryVoice::kClipCount>& StoryVoice::ClipNames() {
  static const std::array<const char*, kClipCount> names{"BrunoNeutral1", "BrunoNeutral2", "BrunoNeutral3",
                                                          "BrunoHappy1",   "BrunoHappy2",   "BrunoHappy3",
                                                          "BrunoScoff",    "BrunoMutter"};
  return names;
}

const std::vector<std::shared_ptr<platform::AudioClip>>& StoryVoice::Clips() {
  static std::vector<std::shared_ptr<platform::AudioClip>> clips;
  if (clips.empty()) {
    platform::RegisterAudioClipLoader();
    // One entry is pushed for each name whatever the load gives, so a clip's position always
    // matches its index.
    for (const char* name : ClipNames()) clips.push_back(platform::LoadAudioClip(platform::AudioClipPathForAddress(name)));
  }
  return clips;
}

const char* StoryVoice::MoodName(StoryMood mood) {
  switch (mood) {
    case StoryMood::neutral: return "neutral";
    case StoryMood::happy: return "happy";
    case StoryMood::scoff: return "scoff";
    case StoryMood::talkUnderBreath: return "talkUnderBreath";
  }
  return "unknown";
}

int StoryVoice::ClipIndex(StoryMood mood, int n) {
  platform::Debug::Log(std::string("Getting clip: ") + MoodName(mood));
  // For n = -1 the remainder is -1, plus 3 gives 2, so the group's third clip is picked.
  const int m = ((n % 3) + 3) % 3;  // a negative line never picks outside the group
  int index = -1;
  switch (mood) {
    case StoryMood::neutral: index = m; break;
    case StoryMood::happy: index = m + 3; break;
    case StoryMood::scoff: index = 6; break;
    case StoryMood::talkUnderBreath: index = 7; break;
  }
  if (index < 0) {
    platform::Debug::LogError("Something went wrong!");
    return -1;
  }
  return index;
}

std::shared_ptr<platform::AudioClip> StoryVoice::Pick(const std::vector<std::shared_ptr<platform::AudioClip>>& clips,
                                                      StoryMood mood, int n) {
  int i = ClipIndex(mood, n);
  // Covers both the -1 of an unknown mood and a list that is still empty.
  if (i < 0 || i >= static_cast<int>(clips.size())) return nullptr;
  return clips[static_cast<size_t>(i)];
}

}  // namespace game
