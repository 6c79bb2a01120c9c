// Popups played with the keys: the focus steps and wraps, follows the layout with the arrows,
// Enter presses the focused button (pressed while held, clicked on release), Escape backs out
// with the popup's own way out, the ring shows only while keys are in use, and a key the
// popup used never reaches the scene behind it.
#include <gtest/gtest.h>

#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"
#include "popup_fixture.h"
#include "zenn/controls.h"
#include "zenn/focus_navigator.h"

namespace popup_test {
namespace {

using platform::Key;
using platform::Keyboard;
using platform::Rect;
using Zenn::Controls;
using Zenn::FocusNavigator;
using Zenn::PopupManager;
using Zenn::Popups;
using Dir = Zenn::Controls::Direction;

TEST(FocusSteps, TabWrapsBothWays) {
  struct Case {
    int count, current, delta, want;
  } cases[] = {{3, 0, 1, 1}, {3, 2, 1, 0}, {3, 0, -1, 2}, {3, -1, 1, 0}, {3, -1, -1, 2}, {1, 0, 1, 0}, {0, -1, 1, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(FocusNavigator::Step(c.count, c.current, c.delta), c.want)
        << c.count << " items, from " << c.current << " by " << c.delta;
}

TEST(FocusSteps, ArrowsFollowTheLayoutAndWrapAtTheEdges) {
  // The order board's shape: four cards in two rows and a wide button under them.
  //   0 1
  //   2 3
  //   [4]
  const std::vector<Rect> r = {{0, 400, 200, 150}, {220, 400, 200, 150}, {0, 230, 200, 150},
                               {220, 230, 200, 150}, {60, 60, 300, 100}};
  struct Case {
    int from;
    Dir d;
    int want;
  } cases[] = {
      {0, Dir::Right, 1}, {1, Dir::Left, 0}, {0, Dir::Down, 2}, {3, Dir::Up, 1},
      {2, Dir::Down, 4}, {3, Dir::Down, 4},  // the wide button is below both
      {4, Dir::Up, 2},                       // equally near: the first in order
      {1, Dir::Right, 0},                    // past the row's end: its other end
      {4, Dir::Down, 0},                     // past the bottom: the top
      {0, Dir::Up, 4},
      {4, Dir::Left, 2},                     // up and to the left is still left
  };
  for (const Case& c : cases)
    EXPECT_EQ(FocusNavigator::Toward(r, c.from, c.d), c.want) << "from " << c.from << " dir " << static_cast<int>(c.d);
  EXPECT_EQ(FocusNavigator::Toward({r[0]}, 0, Dir::Right), 0) << "alone: stays";
}

class FocusNavigation : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    wasInstalled_ = FocusNavigator::installed();
    FocusNavigator::Install();
    Controls::Reset();
  }
  void TearDown() override {
    if (!wasInstalled_) FocusNavigator::Uninstall();
    Controls::Reset();
    PopupFixture::TearDown();
  }
  void Press(Key k) {
    Keyboard::FeedKeyDown(k);
    driver->Frame();
  }
  void Release(Key k) {
    Keyboard::FeedKeyUp(k);
    driver->Frame();
  }
  void Hit(Key k) {
    Press(k);
    Release(k);
  }
  std::shared_ptr<Popups::TwoButtonNoTitle> Question() {
    auto two = std::make_shared<Popups::TwoButtonNoTitle>();
    two->message = "Deliver now?";
    two->leftButtonAction = [this] { ++no; };
    two->rightButtonAction = [this] { ++yes; };
    return two;
  }
  platform::Button* ButtonOf(int i) { return manager()->currentPopup->Buttons()[static_cast<size_t>(i)]; }

  int no = 0, yes = 0;
  bool wasInstalled_ = false;
};

TEST_F(FocusNavigation, TabMovesRoundTheButtonsAndEnterPressesOnRelease) {
  PopupManager::AddToQueue(Question());
  OpenFully();
  // The first key shows where the focus is; it starts on the first button ("No").
  Hit(Key::Tab);
  EXPECT_TRUE(FocusNavigator::ringVisible());
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(0));
  Hit(Key::Tab);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(1));
  Hit(Key::Tab);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(0)) << "wraps forwards";
  Keyboard::FeedKeyDown(Key::Shift);
  Hit(Key::Tab);
  Release(Key::Shift);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(1)) << "wraps backwards";
  Hit(Key::Left);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(0));
  Hit(Key::Right);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(1));

  Press(Key::Enter);
  EXPECT_TRUE(ButtonOf(1)->pressed()) << "shows pressed while Enter is down";
  EXPECT_EQ(yes, 0);
  Release(Key::Enter);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_TRUE(PopupManager::IsClosing());
  UntilClosed();
  EXPECT_EQ(FocusNavigator::focused(), nullptr);
}

TEST_F(FocusNavigation, EscapeBacksOutWithThePopupsOwnWayOut) {
  // Two answers: "No", never the other one.
  PopupManager::AddToQueue(Question());
  OpenFully();
  Hit(Key::Tab);
  Hit(Key::Tab);  // the focus on "Yes" does not matter
  Hit(Key::Escape);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  UntilClosed();

  // One answer: that one.
  int ok = 0;
  auto single = Single("Out of dough");
  single->clickAction = [&] { ++ok; };
  PopupManager::AddToQueue(single);
  OpenFully();
  Hit(Key::Escape);
  EXPECT_EQ(ok, 1);
  UntilClosed();

  // No way out of its own, closes on a tap beside it: closes so. Start does the same.
  struct Menu : PopupManager::Popup {
    void Show() override {
      prefabName = "SingleButtonNoTitle";
      closeOnBackgroundClick = true;
      Popup::Show();
    }
  };
  int besides = 0;
  auto menu = std::make_shared<Menu>();
  menu->onBackgroundClose = [&] { ++besides; };
  PopupManager::AddToQueue(menu);
  OpenFully();
  platform::Gamepad::FeedButton(0, platform::GamepadButton::Start, true);
  driver->Frame();
  EXPECT_TRUE(PopupManager::IsClosing());
  UntilClosed();
  EXPECT_EQ(besides, 1);

  // Neither: backing out does nothing.
  struct Stuck : PopupManager::Popup {
    void Show() override {
      prefabName = "SingleButtonNoTitle";
      Popup::Show();
    }
  };
  PopupManager::AddToQueue(std::make_shared<Stuck>());
  OpenFully();
  Hit(Key::Escape);
  EXPECT_FALSE(PopupManager::IsClosing());
}

TEST_F(FocusNavigation, AControllersDpadAndStickMoveTheFocusAPressesAndBBacksOut) {
  using platform::Gamepad;
  using platform::GamepadAxis;
  using platform::GamepadButton;
  auto pad = [&](GamepadButton b) {
    Gamepad::FeedButton(5, b, true);
    driver->Frame();
    Gamepad::FeedButton(5, b, false);
    driver->Frame();
  };
  auto stick = [&](float x) {
    Gamepad::FeedAxis(5, GamepadAxis::LeftX, x);
    driver->Frame();
    Gamepad::FeedAxis(5, GamepadAxis::LeftX, 0.0f);
    driver->Frame();
  };
  PopupManager::AddToQueue(Question());
  OpenFully();
  pad(GamepadButton::DpadDown);  // shows the focus, on "No"
  ASSERT_TRUE(FocusNavigator::ringVisible());
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(0));
  pad(GamepadButton::DpadRight);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(1));
  stick(-1.0f);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(0)) << "the stick pushed left";
  stick(0.4f);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(0)) << "a nudge under half its travel is no move";
  stick(1.0f);
  EXPECT_EQ(FocusNavigator::focused(), ButtonOf(1));
  pad(GamepadButton::A);
  EXPECT_EQ(yes, 1);
  UntilClosed();

  PopupManager::AddToQueue(Question());
  OpenFully();
  pad(GamepadButton::B);
  EXPECT_EQ(no, 1) << "B backs out with the popup's own No";
  EXPECT_EQ(yes, 1);
}

TEST_F(FocusNavigation, TheRingSurroundsTheFocusWhileKeysAreInUseAndATapHidesIt) {
  PopupManager::AddToQueue(Question());
  OpenFully();
  EXPECT_FALSE(FocusNavigator::ringVisible()) << "no ring before a key is used";
  Hit(Key::Down);
  ASSERT_TRUE(FocusNavigator::ringVisible());
  platform::GameObject* ringObject = platform::GameObject::Find("Focus Ring");
  ASSERT_NE(ringObject, nullptr);
  auto rings = ringObject->GetComponentsInChildren<platform::Image>();
  ASSERT_FALSE(rings.empty());
  auto button = platform::GetRectTransform(FocusNavigator::focused()->gameObject())->GetWorldCorners();
  for (platform::Image* img : rings) {
    EXPECT_TRUE(img->enabled());
    EXPECT_FALSE(img->raycastTarget) << "the ring never takes a touch";
    auto ring = platform::GetRectTransform(img->gameObject())->GetWorldCorners();
    EXPECT_LT(ring[0].x, button[0].x);
    EXPECT_LT(ring[0].y, button[0].y);
    EXPECT_GT(ring[2].x, button[2].x);
    EXPECT_GT(ring[2].y, button[2].y);
  }
  // A tap elsewhere on the window: the ring goes, the popup stays.
  Tap(CentreOf(manager()->currentPopup->Texts()[0]->gameObject()));
  EXPECT_FALSE(FocusNavigator::ringVisible());
  for (platform::Image* img : rings) EXPECT_FALSE(img->enabled());
  EXPECT_EQ(no + yes, 0);
}

TEST_F(FocusNavigation, AKeyThePopupUsedNeverReachesTheSceneBehindIt) {
  bool sceneSawEscape = false;
  auto* probe = platform::GameObject::Create("Scene")->AddComponent<testing_support::UpdateProbe>();
  probe->onUpdate = [&] { sceneSawEscape = sceneSawEscape || Controls::CancelDown(); };
  PopupManager::AddToQueue(Question());
  OpenFully();
  Hit(Key::Escape);
  EXPECT_EQ(no, 1);
  EXPECT_FALSE(sceneSawEscape);
  UntilClosed();
  Hit(Key::Escape);
  EXPECT_TRUE(sceneSawEscape) << "with no popup open the scene has the keys";
}

}  // namespace
}  // namespace popup_test
