// Bruno's story visits played by tapping, as a player does.
#include <gtest/gtest.h>

#include "game/shop/shop.h"
#include "game/story/bruno.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"
#include "zenn/extension_methods_text.h"
#include "game/story/story_fixture.h"

using game::Bruno;
using game::StoryMood;
using story_test::StoryTest;

namespace {

// Plays Bruno's scene through taps on the shared story world and compares the panel with the
// scene's own dialogue table, so rewording a line breaks nothing here. A test sets the profile's
// price step, and the VIP flag if it needs it, before entering the scene, because the opening line
// follows from them. Taps then move the static dialogue id, which the tests read beside the text,
// the profile and the popup queue. The last test skips the scene and asks a bare object for its
// clips.
class BrunoTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Zenn::ExtensionMethods::SetCurrencyLocale("en_US");
  }
  // Puts the locale back before the base dismantles the world, so en_US does not carry over into
  // later tests.
  void TearDown() override {
    Zenn::ExtensionMethods::SetCurrencyLocale("");
    StoryTest::TearDown();
  }
  Bruno* bruno() { return Bruno::instance.get(); }
  // Gives "" before a scene or its text exists, so a comparison fails instead of dereferencing
  // null.
  std::string Line() { return bruno() && bruno()->dialogueText ? bruno()->dialogueText->text : ""; }
  // Needs an entered scene and an id from 0 up: -1, the id of a finished profile, would become a
  // huge index in the cast.
  std::string LineOf(int id) { return bruno()->dialogues[static_cast<size_t>(id)].text; }
};

}  // namespace

TEST_F(BrunoTest, EachAnnouncementShowsItsGroupThenRaisesThePricesByItsAmount) {
  // Price increase step -> the announcement's amount: 1, 2, 3 and 5.
  const int amounts[] = {1, 2, 3, 5};
  for (int count = 0; count < 4; ++count) {
    SCOPED_TRACE(count);
    P().priceIncreaseCount = count;
    P().money = 7.0f;
    Enter("Bruno");
    ASSERT_TRUE(bruno());
    EXPECT_EQ(Bruno::dialogueId, 3 * count);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Line(), LineOf(3 * count + k));
      // No tap after the third line, so the count can still be checked before the tap that changes
      // it.
      if (k < 2) TapAndSettle();
    }
    EXPECT_EQ(P().priceIncreaseCount, count) << "nothing changes before the last line is tapped";
    TapScreen();
    EXPECT_EQ(P().priceIncreaseCount, count + 1);
    EXPECT_EQ(Line(), LineOf(3 * count + 2)) << "the text stays";
    EXPECT_TRUE(Zenn::PopupManager::QueueContains<game::Shop>()) << "the shop after the news";
    OpenFully();
    EXPECT_EQ(ShownMessage(), std::string(Bruno::kPriceMessage) + "$" + std::to_string(amounts[count]));
    EXPECT_FLOAT_EQ(P().money, 7.0f);
    // Tapping beside the popup does nothing more.
    TapScreen();
    EXPECT_EQ(P().priceIncreaseCount, count + 1);
    // The queue goes first, otherwise the waiting shop could open once this popup closes and cover
    // the next round's scene.
    Zenn::PopupManager::instance()->popupQueue.clear();
    Zenn::PopupManager::Close(false);
    driver->RunSeconds(0.8f);
  }
}

TEST_F(BrunoTest, TheVipIntroductionShowsItsFourLinesAndLeavesPricesAlone) {
  P().priceIncreaseCount = 2;
  Bruno::showVipDialogue = true;
  Enter("Bruno");
  for (int id = Bruno::kVipFirstLine; id <= Bruno::kVipLastLine; ++id) {
    EXPECT_EQ(Line(), LineOf(id));
    if (id < Bruno::kVipLastLine) TapAndSettle();
  }
  TapScreen();
  EXPECT_TRUE(Zenn::PopupManager::QueueContainsOrShowing<game::Orders>()) << "the board with the VIP order";
  EXPECT_FALSE(Bruno::showVipDialogue);
  EXPECT_TRUE(bruno()->finished());
  EXPECT_EQ(P().priceIncreaseCount, 2);
  EXPECT_EQ(Bruno::dialogueId, Bruno::kVipLastLine);
}

TEST_F(BrunoTest, TapsAreIgnoredUnderAPopupDuringATransitionAndWhileThePanelChanges) {
  P().priceIncreaseCount = 1;
  Enter("Bruno");
  ASSERT_EQ(Bruno::dialogueId, 3);

  auto popup = std::make_shared<Zenn::Popups::SingleButtonNoTitle>();
  popup->message = "in the way";
  Zenn::PopupManager::AddToQueue(popup);
  OpenFully();
  TapScreen();
  EXPECT_EQ(Bruno::dialogueId, 3) << "under a popup";
  Zenn::PopupManager::Close(false);
  driver->RunSeconds(0.8f);

  Zenn::Transition::ToAction([] {});
  driver->Frame();
  // Makes sure the tap really falls inside the transition; otherwise the check below would prove
  // nothing.
  ASSERT_TRUE(Zenn::Transition::transitioning);
  TapScreen();
  EXPECT_EQ(Bruno::dialogueId, 3) << "during a transition";
  UntilTransitionDone();

  TapScreen();  // starts the change to line 4
  driver->RunSeconds(0.1f);
  ASSERT_TRUE(bruno()->changingDialogues);
  TapScreen();
  driver->RunSeconds(0.6f);
  EXPECT_EQ(Bruno::dialogueId, 4) << "the second tap fell in the change";
  EXPECT_EQ(Line(), LineOf(4));
}

TEST_F(BrunoTest, TheNameTagStaysWhileTheTapHintBreathesAfterEachLine) {
  P().priceIncreaseCount = 1;
  Enter("Bruno");
  platform::GameObject* panel = platform::GameObject::Find("SpeechPanel");
  ASSERT_TRUE(panel);
  auto text = [&](const char* path) {
    platform::Transform* t = panel->transform().Find(path);
    return t ? t->gameObject()->GetComponent<platform::Text>() : nullptr;
  };
  platform::Text* name = text("NameTag/Name");
  platform::Text* hint = text("Background/Hint");
  ASSERT_TRUE(name && hint);
  EXPECT_EQ(name->text, "BRUNO");
  EXPECT_FLOAT_EQ(name->color.a, 1.0f) << "the name shows as the first line appears";
  EXPECT_LT(hint->color.a, 0.05f) << "the hint waits a moment after the line";
  driver->RunSeconds(1.2f);
  EXPECT_GT(hint->color.a, 0.15f) << "then breathes";
  TapScreen();
  driver->RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(name->color.a, 1.0f) << "and the name stays through a change of line";
  // The tap sends the hint back to its wait, so it has faded again from above 0.15.
  EXPECT_LT(hint->color.a, 0.05f);
}

TEST_F(BrunoTest, AProfilePastItsAnnouncementsNeverShowsALineThatDoesNotExist) {
  for (int count : {4, 9}) {
    SCOPED_TRACE(count);
    P().priceIncreaseCount = count;
    Enter("Bruno");
    EXPECT_EQ(Bruno::dialogueId, -1);
    EXPECT_TRUE(bruno()->finished());
    EXPECT_EQ(Line(), "");
    TapScreen();
    EXPECT_EQ(P().priceIncreaseCount, count);
  }
}

TEST_F(BrunoTest, EveryMoodPicksItsClipForEveryLine) {
  Bruno b;
  b.voiceClips.clear();
  // Eight distinct clips, so that comparing pointers tells exactly which index was picked.
  for (int i = 0; i < 8; ++i) b.voiceClips.push_back(platform::AudioClip::Create("v" + std::to_string(i), 1, 100, {0.0f}));
  for (int id = 0; id < Bruno::kDialogueCount; ++id) {
    // GetClip takes the line from this static: id 4 gives clip 1 for neutral and 4 for happy,
    // while the other two moods ignore it.
    Bruno::dialogueId = id;
    EXPECT_EQ(b.GetClip(StoryMood::neutral), b.voiceClips[static_cast<size_t>(id % 3)]) << id;
    EXPECT_EQ(b.GetClip(StoryMood::happy), b.voiceClips[static_cast<size_t>(id % 3 + 3)]) << id;
    EXPECT_EQ(b.GetClip(StoryMood::scoff), b.voiceClips[6]) << id;
    EXPECT_EQ(b.GetClip(StoryMood::talkUnderBreath), b.voiceClips[7]) << id;
  }
  EXPECT_EQ(b.GetClip(static_cast<StoryMood>(4)), nullptr);
}
