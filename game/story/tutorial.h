#pragma once
// The tutorial scene's controller ("Tutorial"): the new player's job interview with Bruno. He
// sends them on a test ride with three Margheritas, remarks on how many arrived, has them take
// the free trailer cover from the shop, and hands them their first order from the board. A
// test ride that loses every pizza is ridden again.
//
// instructionId is the next text to show; the ride sets it to 2 + the pizzas that survived.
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

class Tutorial : public platform::Component {
 public:
  using Emotion = StoryMood;
  struct Instruction {
    std::string text;
    Emotion emotion = Emotion::neutral;
  };

  static constexpr int kInstructionCount = 10;
  // What the panel says before the first tap.
  static constexpr const char* kOpeningText = "Ciao! Welcome to Bruno\u2019s Pizza!";

  platform::Ref<platform::Image> instructionsBg;
  platform::Ref<platform::Text> instructions;
  platform::Ref<platform::Image> blur;
  std::vector<Instruction> instructionTexts;  // the ten texts, built in the constructor
  std::vector<std::shared_ptr<platform::AudioClip>> voiceClips;
  platform::Ref<platform::AudioSource> voice;
  std::shared_ptr<platform::AudioClip> music;
  platform::Ref<BrunoCharacter> character;
  bool changingInstructions = false;

  // Not saved: a new run starts the interview from the top.
  inline static int instructionId = 0;
  inline static platform::Ref<Tutorial> instance;

  Tutorial();

  void Awake() override;
  void Start() override;
  void Update() override;

  // The tap's (and the shop's trailer cover's) step on.
  void NextInstructions();
  std::shared_ptr<platform::AudioClip> GetClip(Emotion emotion) const;
  void PlayVoiceClip(int offset);

  // Makes the scripted test order (three Margheritas on "c3", "ce" for customer 19) the
  // current order, starts loading its sections and rides it.
  static void StartTestRide();

  // The last step has opened the order board (a tap with no popup showing opens it again).
  bool boardOpened() const { return boardOpened_; }

 private:
  void ShowText(int id);
  bool boardOpened_ = false;
};

}  // namespace game
