/*
 * Plays a story visit line by line and applies the price rise it announces. Awake picks the first
 * line from the VIP flag or the profile's priceIncreaseCount, Start shows it, and each accepted
 * tap goes through OnTap. A tap either moves to the next line, raises the prices after the third
 * line of an announcement, or ends the VIP visit. Once finished_ is set, a further tap only queues
 * the order board.
 */
#include "game/story/bruno.h"

#include "game/data/save_data.h"
#include "game/story/bruno_character.h"
#include "game/story/speech_panel.h"
#include "game/story/story_music.h"
#include "game/story/story_popups.h"
#include "platform/core/debug.h"
#include "platform/core/input.h"
#include "platform/services/analytics.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/co.h"
#include "zenn/controls.h"
#include "zenn/extension_methods_text.h"
#include "zenn/haptics.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

using platform::Debug;
using Zenn::PopupManager;

// FirstLine and OnTap rely on this layout: four announcements of three lines each at 0 to 11, then
// the four VIP lines. Adding or removing a line in an announcement breaks the steps of three.
Bruno::Bruno() {
  using E = Emotion;
  dialogues = {
      {"Thanks to your excellent pizza making and speedy delivery...", E::neutral},
      {"...our Bruno\u2019s Pizza app has gone from 3 star to 4 star!", E::happy},
      {"Now we can increase the prices of our pizza!", E::happy},
      {"You\u2019ve done it again! Our app just went from 4 star to 5 star!", E::happy},
      {"I can\u2019t believe it...", E::neutral},
      {"Now we can increase our prices even further!", E::happy},
      {"You\u2019ll never believe what\u2019s happened...", E::neutral},
      {"We got on the cover on Pizza Weekly! It\u2019s a dream come true!", E::happy},
      {"I can increase the prices more than I ever thought possible!", E::happy},
      {"I\u2019ve got some great news, Bruno\u2019s Pizza is going to be on TV!", E::happy},
      {"It\u2019s so exciting, I feel like I\u2019m famous!", E::neutral},
      {"With this publicity we can charge the highest prices in town!", E::happy},
      {"We\u2019ve just had our first order from a VIP customer!", E::happy},
      {"These VIPs give big tips if the pizza is prepared perfectly", E::neutral},
      {"It\u2019s too much pressure for me...", E::talkUnderBreath},
      {"How about... you make the pizzas this time!", E::happy},
  };
}

int Bruno::FirstLine() {
  if (showVipDialogue) return kVipFirstLine;
  int count = SaveData::profile().priceIncreaseCount;
  if (count < 0) count = 0;
  // After the fourth announcement only the VIP visit has lines left.
  if (count > 3) return -1;
  return 3 * count;
}

// The line is chosen here so that it is ready when Start reads it.
void Bruno::Awake() {
  instance = this;
  dialogueId = FirstLine();
}

void Bruno::Start() {
  Debug::Log("Dialogue id is " + std::to_string(dialogueId));
  if (voiceClips.empty()) voiceClips = StoryVoice::Clips();
  StoryMusic::Start(music, "Bruno");
  if (dialogueId < 0 || dialogueId >= static_cast<int>(dialogues.size())) {
    // A damaged profile can ask for a visit with nothing left to say: on to the shop.
    Debug::LogError("Error - Bruno - no story line is due (priceIncreaseCount " +
                    std::to_string(SaveData::profile().priceIncreaseCount) + "); on to the shop");
    if (dialogueText) dialogueText->SetText("");
    SpeechPanel::SetVisibility(dialogueBg.get(), dialogueText.get(), blur.get(), 0.0f);
    // With this set, a tap after the queued shop leads to the order board instead of looking for a
    // line.
    finished_ = true;
    StoryPopups::QueueShop();
    return;
  }
  platform::Analytics::ProgressionComplete("bruno" + std::to_string(dialogueId / 3));
  ShowLine(dialogueId);
  platform::Ref<Bruno> self(this);
  // The text is set at once, but the voice waits until the scene transition is over. The object
  // may be gone by then, hence the check of self.
  Zenn::Co::WaitUntil([] { return !Zenn::Transition::transitioning; })
      ->Then([self] {
        if (self) self->PlayVoiceClip(0);
      })
      ->Unscaled();
}

void Bruno::ShowLine(int id) {
  if (dialogueText && id >= 0 && id < static_cast<int>(dialogues.size())) dialogueText->SetText(dialogues[static_cast<size_t>(id)].text);
}

void Bruno::Update() {
  // A tap, or Space, Enter or the controller's A, moves the story on.
  if (!platform::Input::GetMouseButtonDown(0) && !Zenn::Controls::ActionDown() && !Zenn::Controls::SubmitDown()) return;
  // Input during a transition or while a popup is showing is dropped, so the tap that answers a
  // popup does not also move the story on.
  if (Zenn::Transition::transitioning || PopupManager::PopupShowing()) return;
  OnTap();
}

// The finished state is tested first, since dialogueId no longer says what a tap should do after
// the visit's last step.
void Bruno::OnTap() {
  if (finished_) {
    // Everything this visit led to has been closed: the board is the way on.
    StoryPopups::QueueOrderBoard();
    return;
  }
  if (showVipDialogue && dialogueId >= kVipLastLine) {
    // With the flag cleared, FirstLine goes by priceIncreaseCount again.
    showVipDialogue = false;
    finished_ = true;
    StoryPopups::QueueOrderBoard();
    return;
  }
  if (!showVipDialogue && dialogueId % 3 == 2) {
    RaisePrices();
    return;
  }
  NextDialogue();
}

// Runs once per visit, because finished_ sends later taps to the order board. The message about
// the rise is queued ahead of the shop.
void Bruno::RaisePrices() {
  ++dialogueId;  // the text stays
  finished_ = true;
  auto& p = SaveData::profile();
  // Has to be read before the counter goes up: the amount shown is the difference between the two
  // totals, not the total itself.
  const int before = p.priceIncrease();
  ++p.priceIncreaseCount;
  const int amount = p.priceIncrease() - before;
  Zenn::Co::Wait(0.5f)
      ->Then([] { Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("NewItem")); })
      ->Unscaled();
  auto popup = std::make_shared<Zenn::Popups::SingleButtonNoTitle>();
  popup->message = std::string(kPriceMessage) + Zenn::ExtensionMethods::ToLocalCurrencyString(amount);
  PopupManager::AddToQueue(popup);
  StoryPopups::QueueShop();
  Debug::Log("Bruno - prices up by " + std::to_string(amount) + " (priceIncreaseCount " +
             std::to_string(p.priceIncreaseCount) + ")");
}

void Bruno::NextDialogue() {
  // Taps during a change are ignored; otherwise two changes could overlap and a line would be
  // skipped. The last callback below opens the way again.
  if (changingDialogues) return;
  if (dialogueId + 1 >= static_cast<int>(dialogues.size())) return;
  changingDialogues = true;
  Zenn::Haptics::Light();
  platform::Ref<Bruno> self(this);
  // The index, the text and the voice change together in the first callback, so until it runs
  // dialogueId still names the old line.
  SpeechPanel::Change(
      dialogueBg, dialogueText, blur,
      [self] {
        if (!self) return;
        ++dialogueId;
        self->ShowLine(dialogueId);
        self->PlayVoiceClip(0);
      },
      [self] {
        if (self) self->changingDialogues = false;
      });
}

std::shared_ptr<platform::AudioClip> Bruno::GetClip(Emotion emotion) const {
  return StoryVoice::Pick(voiceClips, emotion, dialogueId);
}

// Plays the line at dialogueId plus offset. The previous voice is muted and let go first, so two
// lines are not heard over each other, and this happens even when the new index is out of range.
void Bruno::PlayVoiceClip(int offset) {
  if (voice) voice->volume = 0.0f;
  voice.reset();
  int line = dialogueId + offset;
  if (line < 0 || line >= static_cast<int>(dialogues.size())) return;
  Emotion mood = dialogues[static_cast<size_t>(line)].emotion;
  auto clip = GetClip(mood);
  voice = Zenn::SFX::PlayClip(clip);
  // The character acts for as long as the clip lasts, or for 1.5 seconds when there is no clip, so
  // the mood shows even without a voice.
  if (character) character->Act(mood, clip ? clip->length() : 1.5f);
}

}  // namespace game
