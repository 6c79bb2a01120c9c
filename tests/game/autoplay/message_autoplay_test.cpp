// The autopilot's finger presses a one-button message once it has been read, through the
// UI like a real tap, and leaves questions alone.
#include "game/autoplay/message_autoplay.h"

#include <gtest/gtest.h>

#include "game/autoplay/auto_finger.h"
#include "zenn/popup_fixture.h"

namespace {

// The finger's state is static, so it is cleared and switched off again in TearDown, before the
// popup fixture goes, to keep it out of later tests.
class MessageAutoplayTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    game::AutoFinger::Clear();
    game::AutoFinger::SetActive(true);
    game::MessageAutoplay::Install();
  }
  void TearDown() override {
    game::AutoFinger::Clear();
    game::AutoFinger::SetActive(false);
    PopupFixture::TearDown();
  }
};

}  // namespace

TEST_F(MessageAutoplayTest, AMessageIsReadThenPressedOnceAndAQuestionIsLeftAlone) {
  int ok = 0;
  auto message = Single("Pizza prices increased by $1");
  message->clickAction = [&] { ++ok; };
  Zenn::PopupManager::AddToQueue(message);
  driver->RunSeconds(0.5f);
  EXPECT_EQ(ok, 0) << "still reading";
  // The press must fall between 0.5 and 2 seconds after queueing; a count of exactly 1 also rules
  // out a second tap.
  driver->RunSeconds(1.5f);
  EXPECT_EQ(ok, 1);
  UntilClosed();
  EXPECT_FALSE(manager()->popupContainer);

  int answers = 0;
  auto question = std::make_shared<Zenn::Popups::TwoButtonNoTitle>();
  question->message = "Are you sure?";
  // Both buttons raise one counter, so a press on either fails the test. The 3 second wait
  // outlasts the 2 seconds the message was given.
  question->leftButtonAction = [&] { ++answers; };
  question->rightButtonAction = [&] { ++answers; };
  Zenn::PopupManager::AddToQueue(question);
  driver->RunSeconds(3.0f);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(manager()->window);
}
