// Keyboard and game controller state across frames: what a press, a release, a tap between
// two frames, a key repeat, a lost keyboard and a controller unplugged mid-press read as.
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"

namespace {

using platform::Gamepad;
using platform::GamepadAxis;
using platform::GamepadButton;
using platform::Key;
using platform::Keyboard;

// Input state is static and would leak from one test to the next, so it is reset on both sides of
// each test.
class InputDevices : public ::testing::Test {
 protected:
  void SetUp() override { platform::Input::Reset(); }
  void TearDown() override { platform::Input::Reset(); }
  // Tests feed events first, then begin a frame, then read: the readings checked are those of the
  // frame just begun, made from what was fed before it.
  static void Frame() { platform::Input::BeginFrame(); }
};

struct KeyState {
  bool held, down, up;
};
KeyState Read(Key k) { return {Keyboard::GetKey(k), Keyboard::GetKeyDown(k), Keyboard::GetKeyUp(k)}; }
void ExpectKey(Key k, KeyState want, const char* when) {
  KeyState s = Read(k);
  EXPECT_EQ(s.held, want.held) << when;
  EXPECT_EQ(s.down, want.down) << when;
  EXPECT_EQ(s.up, want.up) << when;
}

TEST_F(InputDevices, KeyPressesLastOneFrameAndTapsBetweenFramesAreNotLost) {
  EXPECT_FALSE(Keyboard::used());
  Keyboard::FeedKeyDown(Key::Space);
  Frame();
  ExpectKey(Key::Space, {true, true, false}, "pressed");
  EXPECT_TRUE(Keyboard::used());
  // The key is already held, so a second press event must not count as a new press: held stays
  // true while down goes back to false.
  Keyboard::FeedKeyDown(Key::Space);  // the system's key repeat
  Frame();
  ExpectKey(Key::Space, {true, false, false}, "held, repeating");
  Keyboard::FeedKeyUp(Key::Space);
  Frame();
  ExpectKey(Key::Space, {false, false, true}, "released");
  Frame();
  ExpectKey(Key::Space, {false, false, false}, "after");

  // Both events fall before the same frame, so the key ends up not held, yet down and up are both
  // true. Code that reacts to the press still sees the tap, which it would miss if only the final
  // state were compared.
  Keyboard::FeedKeyDown(Key::Enter);
  Keyboard::FeedKeyUp(Key::Enter);
  Frame();
  ExpectKey(Key::Enter, {false, true, true}, "tapped between two frames");
  Keyboard::FeedKeyUp(Key::Escape);  // a release whose press the game never saw
  Frame();
  ExpectKey(Key::Escape, {false, false, false}, "stray release");
}

TEST_F(InputDevices, ALostKeyboardReleasesEveryHeldKey) {
  Keyboard::FeedKeyDown(Key::W);
  Keyboard::FeedKeyDown(Key::Shift);
  Frame();
  // Nothing feeds a key up for W or Shift here; this call alone has to end both, and the next
  // frame reports them as ordinary releases.
  Keyboard::ReleaseAll();
  Frame();
  ExpectKey(Key::W, {false, false, true}, "W after focus loss");
  ExpectKey(Key::Shift, {false, false, true}, "Shift after focus loss");
}

TEST_F(InputDevices, KeyNames) {
  // Names must match whole, so "spacebar" is not taken for "space", and unknown or empty names
  // give None. Letter case does not matter for the function keys: "f12" and "F1" are both found.
  struct Case {
    const char* name;
    Key key;
  } cases[] = {{"space", Key::Space}, {"Escape", Key::Escape}, {"esc", Key::Escape}, {"R", Key::R},
               {"7", Key::D7},        {"f12", Key::F12},       {"F1", Key::F1},       {"f13", Key::None},
               {"", Key::None},       {"spacebar", Key::None}, {"?", Key::None}};
  for (const Case& c : cases) EXPECT_EQ(Keyboard::FromName(c.name), c.key) << '"' << c.name << '"';
}

// A button counts as held while at least one pad holds it, and presses and releases are changes of
// that merged state. Pad 3 presses A, pad 8 joins in, pad 3 lets go: one press and no release so
// far.
TEST_F(InputDevices, ControllersMergeAndOneUnpluggedMidPressReleasesItsButtons) {
  Gamepad::FeedConnected(3, true);
  Gamepad::FeedConnected(8, true);
  Gamepad::FeedButton(3, GamepadButton::A, true);
  Frame();
  EXPECT_EQ(Gamepad::connectedCount(), 2);
  EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
  Gamepad::FeedButton(8, GamepadButton::A, true);
  Frame();
  EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::A)) << "the second pad joining is no new press";
  Gamepad::FeedButton(3, GamepadButton::A, false);
  Frame();
  EXPECT_TRUE(Gamepad::GetButton(GamepadButton::A)) << "still held on the other pad";
  // Pad 8 goes away still holding A and never sends a release. It was the last one holding the
  // button, so the merged state must drop and report the release itself.
  Gamepad::FeedConnected(8, false);
  Frame();
  EXPECT_FALSE(Gamepad::GetButton(GamepadButton::A));
  EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::A));
  EXPECT_EQ(Gamepad::connectedCount(), 1);

  Gamepad::FeedButton(3, GamepadButton::B, true);
  Gamepad::FeedButton(3, GamepadButton::B, false);
  Frame();
  EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::B)) << "a tap between two frames";
  EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::B));
  EXPECT_FALSE(Gamepad::GetButton(GamepadButton::B));
}

// The press mark lies further out than the release mark. With a single mark at 0.55, easing from
// -0.8 to -0.5 would release the direction and moving back to -0.6 would press it again; here it
// stays held until -0.2.
TEST_F(InputDevices, TheStickReadsAsDirectionsWithoutFluttering) {
  Gamepad::FeedConnected(1, true);
  // Controllers report y down: -1 is pushed up.
  struct Step {
    float y;
    bool held, down;
  } steps[] = {{-0.1f, false, false},  // dead zone
               {-0.45f, false, false}, // under the press mark
               {-0.8f, true, true},    // pushed
               {-0.5f, true, false},   // eased off, still above the release mark
               {-0.6f, true, false},   // and back: no second press
               {-0.2f, false, false},  // let go
               {-0.9f, true, true}};   // a second push
  // The rows are consecutive frames of one movement, so their order matters: -0.45 reads as not
  // held because it is reached from rest, while -0.5 is held because a push came before it.
  for (const Step& s : steps) {
    Gamepad::FeedAxis(1, GamepadAxis::LeftY, s.y);
    Frame();
    EXPECT_EQ(Gamepad::GetButton(GamepadButton::StickUp), s.held) << "y " << s.y;
    EXPECT_EQ(Gamepad::GetButtonDown(GamepadButton::StickUp), s.down) << "y " << s.y;
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::StickDown));
  }
  // The last value fed was -0.9, so the stick's reading has its sign turned: up is positive here.
  EXPECT_GT(Gamepad::leftStick().y, 0.8f);
  // Unplugged while still pushed up, so both the stick's value and the direction held from it have
  // to be let go.
  Gamepad::FeedConnected(1, false);
  Frame();
  EXPECT_EQ(Gamepad::leftStick(), glm::vec2(0.0f)) << "the stick of an unplugged pad is at rest";
  EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::StickUp));
}

}  // namespace
