/*
 * Steps Bruno's interview forward one tap at a time. The static instructionId outlives the scene,
 * so coming back from the test ride resumes at the remark the ride chose. A tap either changes the
 * panel's text and voice together, or leaves the panel for the ride, the shop or the order board.
 * changingInstructions is set on each step and swallows further steps until the panel has finished
 * changing.
 */
#include "game/story/tutorial.h"

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/ride/road/level_builder.h"
#include "game/story/bruno_character.h"
#include "game/story/speech_panel.h"
#include "game/story/story_music.h"
#include "game/story/story_popups.h"
#include "platform/core/debug.h"
#include "platform/core/input.h"
#include "platform/services/analytics.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zenn/co.h"
#include "zenn/controls.h"
#include "zenn/haptics.h"
#include "zenn/popup_manager.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

using platform::Debug;

// Positions matter: texts 2 to 5 are the remarks for zero to three surviving pizzas. Text 8 is
// empty because step 8 leads to the shop instead of showing a line.
Tutorial::Tutorial() {
  using E = Emotion;
  instructionTexts = {
      {"You must be here about the delivery rider job", E::neutral},
      {"Here, take this bike and trailer and let\u2019s see how you do!", E::neutral},
      {"Well, you made it there in one piece but where were the pizzas?", E::scoff},
      {"Not too bad, aside from the lost pizzas that is!", E::talkUnderBreath},
      {"Not too bad, aside from the lost pizza that is!", E::talkUnderBreath},
      {"Incredible, you\u2019re a natural!", E::happy},
      {"I think this trailer needs an upgrade...", E::neutral},
      {"Go to the shop and buy a trailer cover", E::neutral},
      {"", E::neutral},
      {"That\u2019s better! I think you\u2019re ready to take your first order", E::happy},
  };
}

void Tutorial::Awake() { instance = this; }

void Tutorial::Start() {
  if (voiceClips.empty()) voiceClips = StoryVoice::Clips();
  StoryMusic::Start(music, "Tutorial");
  // At 0 the interview is new and the opening line shows; a higher id means the scene was entered
  // again midway.
  if (instructionId > 0) {
    Debug::Log("loading instructions " + std::to_string(instructionId));
    Debug::Log("there are " + std::to_string(instructionTexts.size()) + " instructions");
    ShowText(instructionId);
  } else if (instructions) {
    instructions->SetText(kOpeningText);
  }
  platform::Ref<Tutorial> self(this);
  Zenn::Co::WaitUntil([] { return !Zenn::Transition::transitioning; })
      ->Then([self] {
        // The wait can outlast this component, so the reference is tested before use.
        if (self) self->PlayVoiceClip(0);
      })
      ->Unscaled();
}

void Tutorial::ShowText(int id) {
  if (instructions && id >= 0 && id < static_cast<int>(instructionTexts.size()))
    instructions->SetText(instructionTexts[static_cast<size_t>(id)].text);
}

void Tutorial::Update() {
  // A tap, or Space, Enter or the controller's A, moves the story on.
  if (!platform::Input::GetMouseButtonDown(0) && !Zenn::Controls::ActionDown() && !Zenn::Controls::SubmitDown()) return;
  if (Zenn::Transition::transitioning || Zenn::PopupManager::PopupShowing()) return;
  // Has to come before NextInstructions, which returns at once here because step 10 leaves
  // changingInstructions set.
  if (boardOpened_) {
    // The board was closed without an order taken: the first order is still the way on.
    StoryPopups::QueueOrderBoard();
    return;
  }
  NextInstructions();
}

void Tutorial::StartTestRide() {
  auto order = std::make_shared<SaveData::Order>(std::vector<Pizza::Type>(3, Pizza::Type::margherita));
  order->levelPieceIds = {"c3", "ce"};
  order->isTutorial = true;
  order->customerId = 19;
  order->ResetDroppedPizzas();
  Orders::currentOrder = order;
  LevelBuilder::LoadSectionPrefabs({"s0", "c3", "ce"});
  Zenn::Transition::ToScene("Game");
}

void Tutorial::NextInstructions() {
  if (changingInstructions) return;
  platform::Analytics::ProgressionComplete("tutorial" + std::to_string(instructionId));
  changingInstructions = true;
  Zenn::Haptics::Light();
  switch (instructionId) {
    case 10:
      // The first order; the flag stays set, so later taps do not step on.
      boardOpened_ = true;
      StoryPopups::QueueOrderBoard();
      return;
    case 8:
      // Released before going on, or the nested call below, and the one made when the cover is
      // bought, would be swallowed by the guard at the top.
      changingInstructions = false;
      instructionId = 9;
      if (SaveData::profile().trailerItemsPurchased > 0) {
        // The cover is already theirs (a tutorial started again after the shop): no shop to
        // get stuck in, straight on to the next text.
        NextInstructions();
      } else {
        StoryPopups::QueueShop();
      }
      return;
    case 2:
      // changingInstructions stays set, so a second tap cannot start another ride from this scene.
      instructionId = 3;
      StartTestRide();
      return;
    default:
      break;
  }
  if (instructionId < 0 || instructionId > 9) {
    // Only the ride and the steps above set the id; anything else starts the interview over.
    Debug::LogError("Error - Tutorial - no instruction " + std::to_string(instructionId) + "; starting over");
    instructionId = 0;
  }
  // The ride's remark is already on the panel, so all three outcomes join at text 6. With two
  // pizzas left, id 4 showed text 4 and the next tap moves to 6.
  if (instructionId >= 3 && instructionId <= 5) instructionId = 6;
  platform::Ref<Tutorial> self(this);
  SpeechPanel::Change(
      instructionsBg, instructions, blur,
      [self] {
        if (!self) return;
        self->ShowText(instructionId);
        // The id moves past the text just shown, hence the offset of -1 for its voice: after text
        // 6 the id is 7 and the mood is read from text 6.
        ++instructionId;
        self->PlayVoiceClip(-1);
      },
      [self] {
        if (self) self->changingInstructions = false;
      });
}

std::shared_ptr<platform::AudioClip> Tutorial::GetClip(Emotion emotion) const {
  // The variant follows instructionId, not the text whose mood is used: a neutral line with the id
  // at 7 gives 7 mod 3 = 1, the second neutral clip.
  return StoryVoice::Pick(voiceClips, emotion, instructionId);
}

void Tutorial::PlayVoiceClip(int offset) {
  // Silences the previous line first, so that two never overlap, even when the new id has no text.
  if (voice) voice->volume = 0.0f;
  voice.reset();
  int id = instructionId + offset;
  if (id < 0 || id >= static_cast<int>(instructionTexts.size())) return;
  Emotion mood = instructionTexts[static_cast<size_t>(id)].emotion;
  auto clip = GetClip(mood);
  voice = Zenn::SFX::PlayClip(clip);
  // Without a clip Bruno still acts the mood, for 1.5 seconds.
  if (character) character->Act(mood, clip ? clip->length() : 1.5f);
}

}  // namespace game
