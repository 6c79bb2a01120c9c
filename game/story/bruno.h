#pragma once
// The story scene's controller ("Bruno"). The pizzeria's owner speaks one line at a time
// over his speech panel, each with a voice clip of its mood, and the player taps on. Each of
// the first four visits ends a group of three lines by raising the pizza prices (a popup with
// the amount, then the shop); the VIP visit introduces VIP customers in four lines and opens
// the board with the VIP order.
//
// The receipt decides when a visit is due and sets showVipDialogue for the VIP one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/story/story_voice.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class BrunoCharacter;

class Bruno : public platform::Component {
 public:
  using Emotion = StoryMood;
  struct Dialogue {
    std::string text;
    Emotion emotion = Emotion::neutral;
  };

  static constexpr int kDialogueCount = 16;
  static constexpr int kVipFirstLine = 12;
  static constexpr int kVipLastLine = 15;
  static constexpr const char* kPriceMessage = "Pizza prices increased by ";

  // The speech panel.
  platform::Ref<platform::Image> dialogueBg;
  platform::Ref<platform::Text> dialogueText;
  platform::Ref<platform::Image> blur;
  std::vector<Dialogue> dialogues;  // the sixteen lines, built in the constructor
  std::vector<std::shared_ptr<platform::AudioClip>> voiceClips;
  platform::Ref<platform::AudioSource> voice;  // the line playing now, muted by the next
  std::shared_ptr<platform::AudioClip> music;
  platform::Ref<BrunoCharacter> character;  // acts the mood of the line (may be empty)
  bool changingDialogues = false;

  // The line shown; set on creation from the profile (or 12 for the VIP visit).
  inline static int dialogueId = 0;
  // Set by the receipt when the VIP introduction is due.
  inline static bool showVipDialogue = false;
  inline static platform::Ref<Bruno> instance;

  Bruno();

  // The first line of this visit: 12 for the VIP introduction, else 3 × priceIncreaseCount;
  // -1 when the profile has had all four announcements and no VIP visit is due.
  static int FirstLine();

  void Awake() override;
  void Start() override;
  void Update() override;

  // Taps on (ignored while the panel changes).
  void NextDialogue();
  std::shared_ptr<platform::AudioClip> GetClip(Emotion emotion) const;
  void PlayVoiceClip(int offset);
  // The tap's rule (public so that tests can press it without a pointer).
  void OnTap();
  // The visit has handed over to the board or the shop; later taps only reopen the board
  // should every popup have been closed.
  bool finished() const { return finished_; }

 private:
  void ShowLine(int id);
  void RaisePrices();
  bool finished_ = false;
};

}  // namespace game
