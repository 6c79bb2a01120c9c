// The key hint: no line while the player taps; the first key press brings the moment's line
// for the device in use, which fades in, stays and fades out; a line shows once a run; a new
// moment reached with the keys in hand gets its line without another press; a tap stops new
// lines until a key is pressed again. The line's view never takes a touch.
#include <gtest/gtest.h>

#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/frame_driver.h"
#include "zenn/controls.h"
#include "zenn/key_hint.h"

namespace {

using platform::Key;
using platform::Keyboard;
using Zenn::Controls;
using Zenn::KeyHint;

class KeyHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Screen::SetSize(540, 960);
    Controls::Reset();
    KeyHint::Install([this](Controls::Device d) {
      if (moment.empty()) return std::string();
      return moment + (d == Controls::Device::Gamepad ? " (pad)" : " (keys)");
    });
    KeyHint::Forget();
  }
  void TearDown() override {
    KeyHint::Uninstall();
    Controls::Reset();
  }
  void Hit(Key k) {
    Keyboard::FeedKeyDown(k);
    driver.Frame();
    Keyboard::FeedKeyUp(k);
    driver.Frame();
  }
  void Tap() {
    platform::Input::FeedPointerDown({100, 100});
    driver.Frame();
    platform::Input::FeedPointerUp({100, 100});
    driver.Frame();
  }

  testing_support::FrameDriver driver;
  std::string moment = "ride";
};

TEST_F(KeyHintTest, TheFirstKeyBringsTheLineOnceAndItFadesAway) {
  Tap();
  driver.RunSeconds(1.0f);
  EXPECT_EQ(KeyHint::showing(), "") << "played by touch: nothing to say";

  Hit(Key::Space);
  EXPECT_EQ(KeyHint::showing(), "ride (keys)");
  EXPECT_LT(KeyHint::alpha(), 0.5f) << "fading in";
  driver.RunSeconds(KeyHint::kFadeInTime + 1.0f);
  EXPECT_FLOAT_EQ(KeyHint::alpha(), 1.0f);
  platform::GameObject* view = platform::GameObject::Find("Key Hint");
  ASSERT_NE(view, nullptr);
  for (auto* g : view->GetComponentsInChildren<platform::Graphic>()) {
    EXPECT_TRUE(g->enabled());
    EXPECT_FALSE(g->raycastTarget) << "never takes a touch";
  }
  auto* text = view->GetComponentInChildren<platform::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "ride (keys)");

  driver.RunSeconds(KeyHint::kShowTime + KeyHint::kFadeOutTime);
  EXPECT_EQ(KeyHint::showing(), "");
  EXPECT_FALSE(text->enabled());

  // Once a run: more keys in the same moment bring nothing.
  Hit(Key::Space);
  Hit(Key::R);
  EXPECT_EQ(KeyHint::showing(), "");
}

TEST_F(KeyHintTest, ANewMomentWithTheKeysInHandGetsItsLineAndATapStopsThat) {
  Hit(Key::Escape);
  EXPECT_EQ(KeyHint::showing(), "ride (keys)");
  moment = "kitchen";
  driver.Frame();
  EXPECT_EQ(KeyHint::showing(), "kitchen (keys)") << "no new press needed; the newer line replaces the older";
  moment = "";
  driver.RunSeconds(6.0f);
  EXPECT_EQ(KeyHint::showing(), "");

  // Back to touch: the next moment waits for a key.
  Tap();
  moment = "oven";
  driver.RunSeconds(1.0f);
  EXPECT_EQ(KeyHint::showing(), "");
  // A controller's button: the controller's words.
  platform::Gamepad::FeedButton(0, platform::GamepadButton::A, true);
  driver.Frame();
  platform::Gamepad::FeedButton(0, platform::GamepadButton::A, false);
  driver.Frame();
  EXPECT_EQ(KeyHint::showing(), "oven (pad)");
}

}  // namespace

TEST_F(KeyHintTest, ALineWiderThanTheScreenIsSetSmallerInsideItsPill) {
  platform::Screen::SetSize(320, 960);
  moment = "Tab or arrows: choose  ·  Enter: press  ·  Esc: back  ·  and a great deal more besides";
  Hit(Key::Space);
  driver.RunSeconds(KeyHint::kFadeInTime + 0.5f);
  platform::GameObject* view = platform::GameObject::Find("Key Hint");
  ASSERT_NE(view, nullptr);
  auto* text = view->GetComponentInChildren<platform::Text>();
  auto* pill = view->GetComponentInChildren<platform::Image>();
  ASSERT_TRUE(text && pill);
  const float pillWidth = pill->rectTransform()->sizeDelta().x;
  EXPECT_LE(pillWidth, 320.0f);
  EXPECT_LE(text->GetPreferredSize().x, pillWidth) << "the words stay inside the pill";
  EXPECT_LT(text->fontSize, 21.0f * 320.0f / 540.0f) << "set smaller than the usual size";
}
