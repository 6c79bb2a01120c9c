// Pointer routing: the topmost UI element under the pointer takes the touch, buttons click on
// release over themselves, and game code can tell that the pointer belongs to the UI.
#include <gtest/gtest.h>

#include "ui_test_helpers.h"

using namespace platform;
using ui_test::MakeButton;
using ui_test::MakeCanvas;
using ui_test::MakeImage;

namespace {

class UiPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    routing_.emplace();
  }
  void TearDown() override {
    routing_.reset();
  }
  // Canvas units equal pixels: reference 540x960.
  Canvas* Layer(int order, bool touches = true) { return MakeCanvas(order, {540, 960}, 0.0f, touches); }
  // Pixel of a point given in canvas units from the screen centre.
  static glm::vec2 At(glm::vec2 fromCentre) { return glm::vec2(270, 480) + fromCentre; }
  void Down(glm::vec2 p) {
    Input::FeedPointerDown(p);
    driver.Frame();
  }
  void Up(glm::vec2 p) {
    Input::FeedPointerUp(p);
    driver.Frame();
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  testing_support::FrameDriver driver;
  std::optional<testing_support::ScopedUiRouting> routing_;
};

}  // namespace

TEST_F(UiPointer, HigherCanvasTakesTheTouchAndTheLowerButtonNeverFires) {
  int lower = 0, upper = 0;
  // Created top first: the sorting order, not creation order, decides.
  Canvas* top = Layer(10);
  Canvas* bottom = Layer(0);
  MakeButton(&bottom->transform(), {0, 0}, {540, 960}, &lower, "Backdrop");
  MakeButton(&top->transform(), {0, 100}, {200, 100}, &upper, "Ok");

  Tap(At({0, 100}));
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  Tap(At({0, -300}));  // outside the small button: the full-screen one below gets it
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 1);
}

TEST_F(UiPointer, WithinACanvasTheLastDrawnElementIsOnTop) {
  int first = 0, second = 0;
  Canvas* c = Layer(0);
  MakeButton(&c->transform(), {0, 0}, {300, 300}, &first, "First");
  MakeButton(&c->transform(), {50, 0}, {300, 300}, &second, "Second");
  Tap(At({0, 0}));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  Tap(At({-130, 0}));  // only the first covers this
  EXPECT_EQ(first, 1);
}

TEST_F(UiPointer, WhatLetsATouchThrough) {
  struct Case {
    const char* name;
    void (*cover)(Image*);
    bool passes;
  } cases[] = {
      {"opaque image blocks", [](Image*) {}, false},
      {"transparent image still blocks", [](Image* i) { i->color.a = 0; }, false},
      {"raycastTarget false passes", [](Image* i) { i->raycastTarget = false; }, true},
      {"disabled image passes", [](Image* i) { i->SetEnabled(false); }, true},
      {"inactive object passes", [](Image* i) { i->gameObject()->SetActive(false); }, true},
      {"group not blocking passes",
       [](Image* i) { i->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
      {"canvas without raycaster passes", [](Image*) {}, true},  // built below
      {"collapsed scale passes", [](Image* i) { i->transform().SetLocalScale({0, 0, 0}); }, true},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    Canvas* low = Layer(0);
    MakeButton(&low->transform(), {0, 0}, {400, 400}, &clicks);
    Canvas* high = Layer(5);
    Image* cover = MakeImage(&high->transform(), {0, 0}, {540, 960}, "Cover");
    if (std::string(c.name) == "canvas without raycaster passes") {
      // Rebuild the cover on a canvas that does not take touches.
      GameObject::DestroyImmediate(high->gameObject());
      Canvas* deaf = Layer(5, false);
      cover = MakeImage(&deaf->transform(), {0, 0}, {540, 960}, "Cover");
    } else {
      c.cover(cover);
    }
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, c.passes ? 1 : 0) << c.name;
    World::DestroyAll();
    World::FlushDestroyed();
  }
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  Canvas* c = Layer(0);
  MakeButton(&c->transform(), {-150, 0}, {200, 200}, &a, "A");
  MakeButton(&c->transform(), {150, 0}, {200, 200}, &b, "B");
  Down(At({-150, 0}));
  Up(At({150, 0}));  // dragged off A onto B
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Down(At({0, 300}));  // pressed on nothing, released on B
  Up(At({150, 0}));
  EXPECT_EQ(b, 0);
  // A tap inside one frame still clicks.
  Input::FeedPointerDown(At({150, 0}));
  Input::FeedPointerUp(At({150, 0}));
  driver.Frame();
  EXPECT_EQ(b, 1);
}

TEST_F(UiPointer, PointerBelongsToTheUiWhilePressStartedOnIt) {
  Canvas* c = Layer(0);
  MakeImage(&c->transform(), {0, 300}, {540, 200}, "Hud");  // a panel, no button
  driver.Frame();
  Input::FeedPointerMove(At({0, 300}));
  driver.Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  EXPECT_TRUE(EventSystem::pointerCaptured());

  // A press on the panel keeps the pointer the UI's while dragged away and on release.
  Down(At({0, 300}));
  EXPECT_TRUE(EventSystem::pointerCaptured());
  Input::FeedPointerMove(At({0, -300}));
  driver.Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  EXPECT_TRUE(EventSystem::pointerCaptured());
  Up(At({0, -300}));
  EXPECT_TRUE(EventSystem::pointerCaptured());
  driver.Frame();
  EXPECT_FALSE(EventSystem::pointerCaptured());

  // A press on the scene stays the scene's, even when it slides over the panel.
  Down(At({0, -300}));
  EXPECT_FALSE(EventSystem::pointerCaptured());
  Input::FeedPointerMove(At({0, 300}));
  driver.Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  EXPECT_FALSE(EventSystem::pointerCaptured());
  Up(At({0, 300}));
}

TEST_F(UiPointer, WhatIsUnderAStillPointerFollowsTheUiFromFrameToFrame) {
  // No pointer events at all: the UI moves under the pointer, and each frame's answer is new.
  Canvas* c = Layer(0);
  GameObject* panel = MakeImage(&c->transform(), {0, 300}, {540, 200}, "Hud")->gameObject();
  Input::FeedPointerMove(At({0, 300}));
  driver.Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  for (bool shown : {false, true, false}) {
    panel->SetActive(shown);
    driver.Frame();
    EXPECT_EQ(EventSystem::IsPointerOverUI(), shown);
    EXPECT_EQ(EventSystem::pointerCaptured(), shown);
    EXPECT_EQ(EventSystem::hovered() != nullptr, shown);
  }
}

TEST_F(UiPointer, GameCodeSeesTheCaptureDuringItsUpdate) {
  Canvas* c = Layer(0);
  int clicks = 0;
  MakeButton(&c->transform(), {0, 0}, {200, 200}, &clicks);
  bool sawCapture = false, sawPress = false;
  auto* probe = GameObject::Create("Game")->AddComponent<testing_support::UpdateProbe>();
  probe->onUpdate = [&] {
    if (Input::GetMouseButtonDown(0)) {
      sawPress = true;
      sawCapture = EventSystem::pointerCaptured();
    }
  };
  Down(At({0, 0}));
  EXPECT_TRUE(sawPress);
  EXPECT_TRUE(sawCapture);
  Up(At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, PointerEventsAndTheNearestHandlerWins) {
  Canvas* c = Layer(0);
  Image* background = MakeImage(&c->transform(), {0, 0}, {540, 960}, "Background");
  auto* bgEvents = background->gameObject()->AddComponent<PointerEvents>();
  int bgDown = 0, bgUp = 0, bgClick = 0, okClicks = 0;
  bgEvents->onPointerDown.AddListener([&] { ++bgDown; });
  bgEvents->onPointerUp.AddListener([&] { ++bgUp; });
  bgEvents->onPointerClick.AddListener([&] { ++bgClick; });
  Image* window = MakeImage(&background->transform(), {0, 0}, {300, 300}, "Window");
  MakeButton(&window->transform(), {0, 0}, {100, 100}, &okClicks, "Ok");

  Tap(At({0, 0}));  // the button inside the window handles it
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(bgDown, 0);
  Tap(At({100, 100}));  // the window has no handler: its nearest handler above is the background
  EXPECT_EQ(bgDown, 1);
  EXPECT_EQ(bgClick, 1);
  Tap(At({0, 400}));
  EXPECT_EQ(bgDown, 2);
  EXPECT_EQ(bgUp, 2);
  EXPECT_EQ(bgClick, 2);
}

TEST_F(UiPointer, NonInteractableButtonsSwallowTouchesWithoutClicking) {
  int lower = 0, upper = 0;
  Canvas* c = Layer(0);
  MakeButton(&c->transform(), {0, 0}, {540, 960}, &lower, "Lower");
  Button* b = MakeButton(&c->transform(), {0, 0}, {200, 200}, &upper, "Upper");
  b->interactable = false;
  Tap(At({0, 0}));
  EXPECT_EQ(upper, 0);
  EXPECT_EQ(lower, 0);
  b->interactable = true;
  b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(At({0, 0}));
  EXPECT_EQ(upper, 0);
  b->GetComponent<CanvasGroup>()->interactable = true;
  Tap(At({0, 0}));
  EXPECT_EQ(upper, 1);
}

TEST_F(UiPointer, PressFeedbackTintsAndShrinksOnlyWhileHeld) {
  Canvas* c = Layer(0);
  Button* b = MakeButton(&c->transform(), {0, 0}, {200, 200}, nullptr);
  auto* img = b->GetComponent<Image>();
  img->color = {0.3f, 0.8f, 0.3f, 1};
  Down(At({0, 0}));
  driver.Frames(10);
  EXPECT_EQ(img->tint, b->pressedColor);
  EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->feedbackScale, b->pressedScale);
  EXPECT_EQ(img->color, glm::vec4(0.3f, 0.8f, 0.3f, 1));  // the game's colour is untouched
  EXPECT_EQ(b->transform().localScale(), glm::vec3(1.0f));
  // The drawn quad shrinks about the pivot.
  DrawList2D list;
  UiSystem::BuildDrawList(list);
  auto [lo, hi] = ui_test::Bounds(list.batches.at(0).vertices);
  EXPECT_NEAR(hi.x - lo.x, 200 * b->pressedScale, 1e-3f);
  Up(At({0, 0}));
  driver.Frames(10);
  EXPECT_EQ(img->tint, b->normalColor);
  EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->feedbackScale, 1.0f);
}

TEST_F(UiPointer, ListenersMayDestroyTheirButtonOrThrow) {
  Canvas* c = Layer(0);
  int after = 0;
  Button* b = MakeButton(&c->transform(), {0, 0}, {200, 200}, nullptr);
  b->onClick.AddListener([b] { GameObject::Destroy(b->gameObject()); });
  b->onClick.AddListener([] { throw std::runtime_error("boom"); });
  b->onClick.AddListener([&] { ++after; });
  LogCapture log;
  Tap(At({0, 0}));
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("boom"));
  driver.Frame();
  Tap(At({0, 0}));  // gone: nothing to click
  EXPECT_EQ(after, 1);
}
