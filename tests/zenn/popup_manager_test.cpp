// The popup rules: the queues and their order, what counts as showing, the background, the
// entry and exit animations, closing mid-animation, and buttons that must act once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/services/haptics.h"
#include "popup_fixture.h"

using namespace platform;
using Zenn::PopupManager;
using Zenn::Popups;

namespace {

class Popup : public popup_test::PopupFixture {
 protected:
  // Shows each queued popup in turn and closes it; returns the messages in showing order.
  std::vector<std::string> DrainInOrder(int maxPopups = 10) {
    std::vector<std::string> seen;
    for (int i = 0; i < maxPopups; ++i) {
      for (int f = 0; f < 3 && !manager()->window; ++f) driver->Frame();
      if (!manager()->window) break;
      seen.push_back(ShownMessage());
      PopupManager::Close();
      UntilClosed();
    }
    return seen;
  }
};

class OtherPopup : public Popups::SingleButtonNoTitle {};

}  // namespace

TEST_F(Popup, TheQueueHoldsFourAndShowsThemInTheOrderQueued) {
  for (int i = 1; i <= 5; ++i) PopupManager::AddToQueue(Single("popup " + std::to_string(i)));
  EXPECT_EQ(PopupManager::HighPriorityQueueCount(), 4);  // the fifth was dropped silently
  EXPECT_EQ(DrainInOrder(), (std::vector<std::string>{"popup 1", "popup 2", "popup 3", "popup 4"}));
  EXPECT_FALSE(PopupManager::PopupShowing());
}

TEST_F(Popup, FrontOfQueueIsShownNextAndIsNotLimited) {
  PopupManager::AddToQueue(Single("open"));
  driver->Frame();
  ASSERT_EQ(ShownMessage(), "open");
  for (int i = 1; i <= 3; ++i) PopupManager::AddToQueue(Single("waiting " + std::to_string(i)));
  PopupManager::AddToQueue(Single("waiting 4"));
  PopupManager::AddToQueue(Single("dropped"));  // four wait already
  PopupManager::AddToFrontOfQueue(Single("front"));
  EXPECT_EQ(PopupManager::HighPriorityQueueCount(), 5);
  EXPECT_EQ(DrainInOrder(), (std::vector<std::string>{"open", "front", "waiting 1", "waiting 2", "waiting 3",
                                                      "waiting 4"}));
}

TEST_F(Popup, LowPriorityWaitsForTheWholeMainQueueEvenIfQueuedFirst) {
  PopupManager::AddToLowPriorityQueue(Single("low 1"));
  PopupManager::AddToLowPriorityQueue(Single("low 2"));
  PopupManager::AddToQueue(Single("high 1"));
  driver->Frame();
  ASSERT_EQ(ShownMessage(), "high 1");
  PopupManager::AddToQueue(Single("high 2"));  // queued while low ones wait: still ahead of them
  EXPECT_EQ(DrainInOrder(), (std::vector<std::string>{"high 1", "high 2", "low 1", "low 2"}));
}

TEST_F(Popup, NoDuplicatesLooksInBothQueuesAndCountsByType) {
  PopupManager::AddToLowPriorityQueue(std::make_shared<Popups::TwoButtonNoTitle>());
  PopupManager::AddToQueueNoDuplicates<Popups::TwoButtonNoTitle>(std::make_shared<Popups::TwoButtonNoTitle>());
  EXPECT_EQ(PopupManager::HighPriorityQueueCount(), 0);
  EXPECT_EQ(PopupManager::QueueCount<Popups::TwoButtonNoTitle>(), 1);

  // A derived type counts as its base; the base does not count as the derived type.
  PopupManager::AddToQueueNoDuplicates<OtherPopup>(Single("plain"));
  PopupManager::AddToQueueNoDuplicates<OtherPopup>(std::make_shared<OtherPopup>());
  EXPECT_EQ(PopupManager::HighPriorityQueueCount(), 2);
  EXPECT_EQ(PopupManager::QueueCount<Popups::SingleButtonNoTitle>(), 2);
  EXPECT_EQ(PopupManager::QueueCount<OtherPopup>(), 1);
  EXPECT_TRUE(PopupManager::QueueContains<OtherPopup>());

  // Once shown it is no longer queued, but it is showing.
  driver->Frame();
  EXPECT_EQ(PopupManager::QueueCount<Popups::SingleButtonNoTitle>(), 1);
  EXPECT_TRUE(PopupManager::QueueContainsOrShowing<Popups::SingleButtonNoTitle>());
  EXPECT_FALSE(PopupManager::QueueContainsOrShowing<Popups::TwoButtonNoTitle>() &&
               PopupManager::QueueCount<Popups::TwoButtonNoTitle>() == 0);
}

TEST_F(Popup, ShowingFromQueueingUntilTheOverlayIsDestroyedAndWhileAnythingWaits) {
  EXPECT_FALSE(PopupManager::PopupShowing());
  PopupManager::AddToQueue(Single("a"));
  PopupManager::AddToLowPriorityQueue(Single("b"));
  EXPECT_TRUE(PopupManager::PopupShowing());  // queued, not yet drawn
  OpenFully();
  EXPECT_TRUE(PopupManager::PopupShowing());

  // Closing "a": showing throughout (b still waits); b appears the frame after a's overlay goes.
  PopupManager::Close();
  int framesUntilGone = 0;
  while (manager()->popupContainer && framesUntilGone < 200) {
    EXPECT_TRUE(PopupManager::PopupShowing());
    EXPECT_TRUE(PopupManager::IsClosing() || !manager()->popupContainer);
    driver->Frame();
    ++framesUntilGone;
  }
  EXPECT_NEAR(framesUntilGone * driver->dt(), 0.5f, 2.5f * driver->dt());
  EXPECT_FALSE(PopupManager::IsClosing());
  driver->Frame();
  EXPECT_EQ(ShownMessage(), "b");

  // The last one: showing until its overlay is destroyed, then not.
  PopupManager::Close();
  bool sawShowingWhileClosing = false;
  while (manager()->popupContainer) {
    sawShowingWhileClosing |= PopupManager::PopupShowing();
    driver->Frame();
  }
  EXPECT_TRUE(sawShowingWhileClosing);
  EXPECT_FALSE(PopupManager::PopupShowing());
  EXPECT_TRUE(manager()->currentPopup);  // kept after closing
}

TEST_F(Popup, BackgroundDimsToItsTargetAndBackUnlessThereIsNone) {
  struct Case {
    const char* name;
    bool noBackground, dark;
    float target;
  } cases[] = {{"default", false, false, 0.6f}, {"dark", false, true, 0.75f}, {"none", true, false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = Single(c.name);
    p->noBackground = c.noBackground;
    p->darkBackground = c.dark;
    PopupManager::AddToQueue(p);
    driver->Frame();
    ASSERT_TRUE(manager()->background());
    float maxAlpha = 0;
    for (int i = 0; i < 40; ++i) {
      driver->Frame();
      maxAlpha = std::max(maxAlpha, manager()->background()->color.a);
    }
    EXPECT_NEAR(manager()->background()->color.a, c.target, 1e-4f);
    EXPECT_NEAR(maxAlpha, c.target, 1e-4f);
    PopupManager::Close();
    driver->RunSeconds(0.25f);
    float mid = manager()->background()->color.a;
    if (c.noBackground) EXPECT_EQ(mid, 0.0f);
    else EXPECT_NEAR(mid, c.target * 0.5f, c.target * 0.1f);
    UntilClosed();
  }
}

TEST_F(Popup, ScaleEntrySpringsWidthFirstAndACloseMidwayShrinksFromWhereItIs) {
  PopupManager::AddToQueue(Single("springy"));
  driver->Frame();  // shown, and the first animation step taken at the end of the frame
  Transform& w = manager()->window->transform();
  EXPECT_LT(w.localScale().x, 0.3f);
  EXPECT_LT(w.localScale().y, w.localScale().x);
  driver->RunSeconds(0.2f);
  glm::vec3 s = w.localScale();
  EXPECT_GT(s.x, s.y);  // the height follows a tenth later
  EXPECT_GT(s.x, 0.5f);

  PopupManager::Close();
  driver->Frame();
  driver->Frame();
  float prev = w.localScale().x;
  EXPECT_LT(prev, s.x + 0.3f);  // no jump back to a full pop
  for (int i = 0; i < 14; ++i) {
    driver->Frame();
    EXPECT_LE(w.localScale().x, prev + 1e-5f);
    prev = w.localScale().x;
  }
  driver->RunSeconds(0.1f);
  EXPECT_NEAR(w.localScale().x, 0.0f, 1e-4f);
  EXPECT_TRUE(manager()->popupContainer);  // the overlay stays for the whole background fade
  UntilClosed(0.3f);
  EXPECT_FALSE(manager()->popupContainer);
  EXPECT_FALSE(manager()->window);
}

TEST_F(Popup, SlideVerticalEntersFromAndLeavesPastTheScreensEdge) {
  // The window's top edge is below the screen's bottom edge where the entry starts and once
  // the exit slide is over, on a phone, a sharp phone and a wide window, for a short message
  // and the tall settings window; in between it rests in the middle.
  struct Screen {
    int w, h;
  } screens[] = {{540, 960}, {1080, 1920}, {1200, 900}};
  for (Screen sc : screens)
    for (const char* window : {"SingleButtonNoTitle", "SettingsMenu"}) {
      SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h) + " " + window);
      platform::Screen::SetSize(sc.w, sc.h);
      auto p = std::make_shared<PopupManager::Popup>();
      p->prefabName = window;
      p->animationType = PopupManager::AnimationType::slideVertical;
      PopupManager::AddToQueue(p);
      manager()->Update();  // shown, not yet stepped: where the slide starts
      ASSERT_TRUE(p->window);
      auto top = [&] { return GetRectTransform(p->window.get())->GetWorldCorners()[1].y; };
      auto bottom = [&] { return GetRectTransform(p->window.get())->GetWorldCorners()[0].y; };
      EXPECT_LE(top(), 0.0f) << "already showing at the start";
      driver->RunSeconds(0.6f);
      EXPECT_NEAR((top() + bottom()) * 0.5f, sc.h * 0.5f, 1.0f);
      PopupManager::Close();
      driver->RunSeconds(0.32f);
      ASSERT_TRUE(manager()->popupContainer) << "the overlay stays until the fade is over";
      EXPECT_LE(top(), 0.0f) << "still showing after the exit slide";
      UntilClosed();
    }
  platform::Screen::SetSize(540, 960);
}

TEST_F(Popup, TouchesNeverReachTheSceneAndTheBackgroundClosesOnlyWhenAllowed) {
  // A full-screen button of the scene, under the popup.
  auto* sceneCanvas = GameObject::Create("Scene UI");
  sceneCanvas->AddComponent<Canvas>();
  sceneCanvas->AddComponent<GraphicRaycaster>();
  auto* behind = GameObject::Create("Behind", &sceneCanvas->transform());
  GetRectTransform(behind)->Stretch();
  behind->AddComponent<Image>();
  int sceneTaps = 0;
  behind->AddComponent<Button>()->onClick.AddListener([&] { ++sceneTaps; });
  const glm::vec2 corner(30, 30);  // outside any window
  Tap(corner);
  ASSERT_EQ(sceneTaps, 1);

  auto fixed = Single("stays");
  PopupManager::AddToQueue(fixed);
  OpenFully();
  Tap(corner);
  Tap(CentreOf(manager()->window.get()) + glm::vec2(0, 60));  // the panel, not its button
  driver->RunSeconds(0.6f);
  EXPECT_EQ(sceneTaps, 1);
  EXPECT_EQ(ShownMessage(), "stays");
  EXPECT_FALSE(PopupManager::IsClosing());
  PopupManager::Close();
  UntilClosed();

  // A popup of its own kind (the message popups switch background closing off).
  class Closable : public PopupManager::Popup {};
  auto closable = std::make_shared<Closable>();
  closable->prefabName = "SingleButtonNoTitle";
  closable->closeOnBackgroundClick = true;
  int backgroundCloses = 0;
  closable->onBackgroundClose = [&] { ++backgroundCloses; };
  PopupManager::AddToQueue(closable);
  OpenFully();
  Tap(CentreOf(manager()->window.get()) + glm::vec2(0, 60));  // on the window: nothing
  EXPECT_FALSE(PopupManager::IsClosing());
  Tap(corner);
  EXPECT_TRUE(PopupManager::IsClosing());
  EXPECT_EQ(backgroundCloses, 0);  // only once the overlay has gone
  UntilClosed();
  driver->Frame();
  EXPECT_EQ(backgroundCloses, 1);
  EXPECT_EQ(sceneTaps, 1);
}

TEST_F(Popup, MessagePopupsFillTheirTemplatesAndAButtonPressedTwiceActsOnce) {
  int left = 0, right = 0;
  auto two = std::make_shared<Popups::TwoButtonNoTitle>();
  two->message = "Deliver now?";
  two->leftButtonAction = [&] { ++left; };
  two->rightButtonAction = [&] {
    ++right;
    // An action may queue the next popup; it appears after this one has gone.
    PopupManager::AddToQueue(Single("next"));
  };
  two->closeOnBackgroundClick = true;  // Show turns it off again
  PopupManager::AddToQueue(two);
  OpenFully();
  auto texts = two->Texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0]->text, "Deliver now?");
  EXPECT_EQ(texts[1]->text, "No");
  EXPECT_EQ(texts[2]->text, "Yes");
  EXPECT_FALSE(two->closeOnBackgroundClick);

  int hapticsBefore = Haptics::requestCount();
  TapButton(1);
  TapButton(1);
  TapButton(0);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  EXPECT_GE(Haptics::requestCount() - hapticsBefore, 2);  // the light tap and the soft close
  UntilClosed();
  driver->Frame();
  EXPECT_EQ(ShownMessage(), "next");

  auto single = manager()->currentPopup;
  auto singleTexts = single->Texts();
  ASSERT_GE(singleTexts.size(), 2u);
  EXPECT_EQ(singleTexts[1]->text, "OK");
}

TEST_F(Popup, ATapPlaysClick) {
  Addressables::SetDeterministic(true);
  Zenn::CachedSoundEffects::LoadClips();
  for (int i = 0; i < 10 && !Zenn::CachedSoundEffects::allLoaded(); ++i) driver->Frame();
  ASSERT_TRUE(Zenn::CachedSoundEffects::allLoaded());
  PopupManager::AddToQueue(Single("listen"));
  OpenFully();
  TapButton(0);
  GameObject* sfx = GameObject::Find("SFX");
  ASSERT_TRUE(sfx);
  bool click = false;
  for (Transform* c : sfx->transform().children()) click |= c->gameObject()->name == "Click";
  EXPECT_TRUE(click);
}

TEST_F(Popup, AMissingWindowTemplateIsReportedAndDoesNotBlockTheScreen) {
  class Broken : public PopupManager::Popup {};
  auto p = std::make_shared<Broken>();
  p->prefabName = "NoSuchWindow";
  LogCapture log;
  PopupManager::AddToQueue(p);
  PopupManager::AddToQueue(Single("after"));
  driver->Frames(3);
  EXPECT_GE(log.Count("Error - PopupManager"), 1);
  EXPECT_EQ(ShownMessage(), "after");
}
