// Scene transitions: one at a time, the save at full cover, speed, cut, the spotlight's
// centre, the cover above popups, and the settings content for every type.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "platform/render/camera.h"
#include "popup_fixture.h"
#include "zenn/camera_finder.h"
#include "zenn/game.h"
#include "zenn/transition_masks.h"

using namespace platform;
using Zenn::Transition;

namespace {

class TransitionTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    SceneManager::Register("Here", [] {});
    SceneManager::Register("There", [] {});
    SceneManager::LoadSceneNow("Here");
    Transition::saveProfile = [this] {
      ++saves;
      loadPendingAtSave = SceneManager::HasPendingLoad();
    };
  }
  void TearDown() override {
    Transition::saveProfile = nullptr;
    PopupFixture::TearDown();
  }
  void RunUntilIdle(int maxFrames = 400) {
    for (int i = 0; i < maxFrames && Transition::transitioning; ++i) driver->Frame();
  }
  int saves = 0;
  bool loadPendingAtSave = false;
};

struct Timing {
  int toMidpoint = 0;  // frames from the request to the midpoint action
  int toFinish = 0;    // frames from the midpoint to the finish
};

Timing Measure(testing_support::FrameDriver& d, Transition::Type type) {
  Timing t;
  int frame = 0, mid = -1, fin = -1;
  Transition::ToAction([&] { mid = frame; }, type);
  Transition::OnTransitionFinish = [&] { fin = frame; };
  for (; frame < 600 && fin < 0; ++frame) d.Frame();
  t.toMidpoint = mid;
  t.toFinish = fin - mid;
  return t;
}

}  // namespace

TEST_F(TransitionTest, ToSceneTwiceInAFrameLoadsOnceAndSavesOnceAtFullCover) {
  int loadsBefore = SceneManager::loadCount();
  Transition::ToScene("There");
  Transition::ToScene("There");
  EXPECT_TRUE(Transition::transitioning);
  ASSERT_TRUE(GameObject::Find("Transition"));
  EXPECT_EQ(saves, 0);
  RunUntilIdle();
  EXPECT_FALSE(Transition::transitioning);
  EXPECT_EQ(SceneManager::loadCount() - loadsBefore, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(loadPendingAtSave);  // the load was requested first, then the profile saved
  EXPECT_EQ(Zenn::Game::sceneName(), "There");
  driver->Frame();
  EXPECT_EQ(GameObject::Find("Transition"), nullptr);

  // Idle again: the next request goes through.
  Transition::ToScene("Here");
  RunUntilIdle();
  EXPECT_EQ(Zenn::Game::sceneName(), "Here");
  EXPECT_EQ(saves, 2);
}

TEST_F(TransitionTest, TheCoverIsFullAtTheMidpointAndSurvivesTheLoadItCovers) {
  Image* cover = nullptr;
  float valueAtMidpoint = -1;
  Transition::ToAction([&] {
    cover = Transition::image.get();
    valueAtMidpoint = Transition::material->GetFloat("_Value");
    SceneManager::LoadScene("There");
  });
  for (int i = 0; i < 60 && !cover; ++i) driver->Frame();
  ASSERT_TRUE(cover);
  const auto& in = Transition::transitionSettings->animationIn;
  EXPECT_NEAR(valueAtMidpoint, in.endValue, 1e-4f);
  driver->Frames(3);
  EXPECT_EQ(Zenn::Game::sceneName(), "There");
  EXPECT_EQ(Transition::image.get(), cover);  // kept across the load
  RunUntilIdle();
  EXPECT_FALSE(Transition::image);
}

TEST_F(TransitionTest, SpeedTwoHalvesBothPhasesButNotTheSettlingFrames) {
  Timing normal = Measure(*driver, Transition::Type::curtains);
  Transition::speed = 2;
  Timing fast = Measure(*driver, Transition::Type::curtains);
  Transition::speed = 1;
  Transition::EnsureLoaded();
  const Zenn::TransitionSettings* s = nullptr;
  for (auto& t : Transition::tSettings)
    if (t.type == static_cast<int>(Transition::Type::curtains)) s = &t;
  ASSERT_TRUE(s);
  const float dt = driver->dt();
  auto frames = [dt](float seconds) { return seconds / dt; };
  // Request -> one frame's wait -> the covering phase.
  EXPECT_NEAR(normal.toMidpoint, 1 + frames(s->animationIn.duration), 2.0);
  EXPECT_NEAR(fast.toMidpoint, 1 + frames(s->animationIn.duration / 2), 2.0);
  // Midpoint -> 10 settling frames -> the uncovering phase.
  EXPECT_NEAR(normal.toFinish, Transition::kSettleFrames + frames(s->animationOut.duration), 2.0);
  EXPECT_NEAR(fast.toFinish, Transition::kSettleFrames + frames(s->animationOut.duration / 2), 2.0);
}

TEST_F(TransitionTest, CutRunsTheActionInTheCallAndDrawsNothing) {
  int ran = 0, finished = 0;
  Transition::OnTransitionFinish = [&] { ++finished; };
  Transition::ToAction([&] { ++ran; }, Transition::Type::cut);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(Transition::transitioning);
  EXPECT_EQ(GameObject::Find("Transition"), nullptr);
  EXPECT_EQ(finished, 0);
  driver->Frames(2);
  EXPECT_EQ(finished, 1);
  // Not transitioning, so a second cut in the same frame also runs.
  Transition::ToScene("There", Transition::Type::cut);
  EXPECT_EQ(saves, 1);
}

TEST_F(TransitionTest, ATypeWithoutSettingsChangesWithoutACoverAndSaysSo) {
  Transition::EnsureLoaded();
  Transition::tSettings.clear();
  LogCapture log;
  int ran = 0;
  Transition::ToAction([&] { ++ran; }, Transition::Type::bricks);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(Transition::transitioning);
  EXPECT_EQ(GameObject::Find("Transition"), nullptr);
  EXPECT_TRUE(log.Contains("Error - Transition - no settings for \"bricks\""));
}

TEST_F(TransitionTest, SpotlightCentreFollowsTheCameraWithTheViewWidthOnBothAxes) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform().SetPosition({3, 4, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  Zenn::CameraFinder::currentCamera.reset();
  const float width = 10.0f * 540.0f / 960.0f;  // 2 x size x aspect

  struct Case {
    glm::vec3 world;
    glm::vec2 uv;
  } cases[] = {
      {{3, 4, 0}, {0.25f, 0.25f}},
      {{3, 4, 55}, {0.25f, 0.25f}},  // depth plays no part
      {{3 + width, 4, 0}, {-0.25f, 0.25f}},
      {{3, 4 + width, 0}, {0.25f, -0.25f}},  // the width serves the y axis too
      {{3 - width / 2, 4 - width / 2, 0}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    Transition::SetSpotlightWorldPosition(c.world);
    EXPECT_NEAR(Transition::spotlightUvPosition.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(Transition::spotlightUvPosition.y, c.uv.y, 1e-4f);
  }

  // The spotlight's texture offset adds the centre, on the way in and on the way out.
  Transition::SetSpotlightWorldPosition({3 + width, 4, 0});
  Transition::ToAction({}, Transition::Type::spotlight);
  glm::vec2 in = Transition::transitionSettings->animationIn.offset + glm::vec2(-0.25f, 0.25f);
  EXPECT_NEAR(Transition::material->GetTextureOffset("_TransitionTex").x, in.x, 1e-5f);
  EXPECT_NEAR(Transition::material->GetTextureOffset("_TransitionTex").y, in.y, 1e-5f);
  RunUntilIdle();
}

TEST_F(TransitionTest, TheCoverIsAbovePopupsAndSwallowsTheirTouches) {
  int presses = 0;
  auto p = Single("under the cover");
  p->clickAction = [&] { ++presses; };
  Zenn::PopupManager::AddToQueue(p);
  OpenFully();
  glm::vec2 button = CentreOf(p->Buttons()[0]->gameObject());
  Transition::ToAction({});
  driver->RunSeconds(0.3f);
  Tap(button);
  EXPECT_EQ(presses, 0);
  EXPECT_GT(Transition::canvas->sortingOrder, manager()->popupContainer->GetComponent<Canvas>()->sortingOrder);
  RunUntilIdle();
  Tap(button);
  EXPECT_EQ(presses, 1);
}

TEST_F(TransitionTest, EveryTypeHasSettingsThatCoverFullyAndUncoverFully) {
  Transition::EnsureLoaded();
  std::set<int> types;
  for (const auto& s : Transition::tSettings) {
    SCOPED_TRACE(Transition::TypeName(static_cast<Transition::Type>(s.type)));
    types.insert(s.type);
    ASSERT_TRUE(s.texture);
    // Covered all over once the value passes every mask value by twice the blur.
    EXPECT_LE(s.animationIn.startValue, 0.0f);
    EXPECT_GE(s.animationIn.endValue, 1.0f + 2.0f * s.animationIn.endBlur);
    EXPECT_GE(s.animationOut.startValue, 1.0f + 2.0f * s.animationOut.startBlur);
    EXPECT_LE(s.animationOut.endValue, 0.0f);
    EXPECT_GT(s.animationIn.duration, 0.0f);
  }
  for (int t = 1; t < Transition::kTypeCount; ++t)
    EXPECT_TRUE(types.count(t)) << Transition::TypeName(static_cast<Transition::Type>(t));

  auto textureOf = [](Transition::Type type) {
    for (const auto& s : Transition::tSettings)
      if (s.type == static_cast<int>(type)) return s.textureName;
    return std::string();
  };
  EXPECT_EQ(textureOf(Transition::Type::curtains), "curtains");
  EXPECT_EQ(textureOf(Transition::Type::spotlight), "spotlight");
}

TEST_F(TransitionTest, BadSettingsEntriesAreReportedAndTheRestLoad) {
  auto j = nlohmann::json::parse(R"({"types": [
    {"type": "curtains", "texture": "curtains", "animationIn": {"duration": 0.4, "endValue": 1.1}},
    {"type": "sideways", "texture": "wipe"},
    {"type": "diamond", "texture": "no such mask"},
    {"type": "blink", "texture": "blink", "animationOut": {"scale": [1]}},
    {"type": "smoke", "texture": "noise", "animationIn": {"curve": "steep"}},
    {"type": "spotlight", "texture": "curtains", "animationIn": {"duration": 60}},
    {"type": "diamond", "texture": "curtains", "animationOut": {"offset": [1e30, 0]}}
  ]})");
  std::vector<std::string> problems;
  auto all = Zenn::TransitionSettings::FromJson(j, &problems);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_FLOAT_EQ(all[0].animationIn.duration, 0.4f);
  EXPECT_FLOAT_EQ(all[0].animationOut.duration, 0.5f);  // defaults for what is left out
  EXPECT_EQ(all[0].animationOut.scale, glm::vec2(1.0f));
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_NE(problems[0].find("unknown type \"sideways\""), std::string::npos);
  EXPECT_NE(problems[1].find("no such mask"), std::string::npos);
  EXPECT_NE(problems[2].find("\"scale\""), std::string::npos);
  EXPECT_NE(problems[3].find("smoke"), std::string::npos);
  // A cover that would take for ever to lift, or sit off the screen, is refused.
  EXPECT_NE(problems[4].find("\"duration\" must be from 0 to 10 seconds"), std::string::npos) << problems[4];
  EXPECT_NE(problems[5].find("\"offset\""), std::string::npos) << problems[5];
}

TEST_F(TransitionTest, CurtainsAndSpotlightMasksDiffer) {
  auto curtains = Zenn::TransitionMasks::Make("curtains");
  auto spotlight = Zenn::TransitionMasks::Make("spotlight");
  ASSERT_TRUE(curtains && spotlight);
  auto at = [](const Texture& t, int x, int y) { return &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4]; };
  const int n = Zenn::TransitionMasks::kSize, cw = curtains->width(), ch = curtains->height();
  // Curtains: the sides go first, the middle last, in red; spotlight: the rim first, the centre last.
  EXPECT_LT(at(*curtains, 2, ch / 2)[3], at(*curtains, cw / 2, ch / 2)[3]);
  EXPECT_GT(at(*curtains, cw / 4, ch / 2)[0], 2 * at(*curtains, cw / 4, ch / 2)[2]);
  EXPECT_LT(at(*spotlight, n / 2, 2)[3], at(*spotlight, n / 2, n / 2)[3]);
  EXPECT_GT(at(*spotlight, n / 2, n / 2)[3], 240);
  EXPECT_EQ(Zenn::TransitionMasks::Make("nope"), nullptr);
}

TEST_F(TransitionTest, TheCurtainsPelmetUnrollsOverSeveralFramesAndTheSpotlightIsDrawnRound) {
  // The cover the shader draws, worked out on the mask's middle column from the material's
  // values frame by frame: the pelmet (the top eighth) comes down and goes up again over
  // a tenth of a second or more each way, not in a single frame.
  Transition::EnsureLoaded();
  Transition::ToScene("There", Transition::Type::curtains);
  ASSERT_TRUE(Transition::transitionSettings);
  const Texture& mask = *Transition::transitionSettings->texture;
  const int w = mask.width(), h = mask.height();
  auto pelmetCover = [&] {
    float value = Transition::material->GetFloat("_Value"), soft = std::max(Transition::material->GetFloat("_Blur"), 0.002f);
    float sum = 0;
    int count = 0;
    for (int y = h * 7 / 8; y < h; ++y, ++count) {
      float a = mask.pixels()[(static_cast<size_t>(y) * w + w / 2) * 4 + 3] / 255.0f;
      float t = std::clamp((value - a) / (2 * soft), 0.0f, 1.0f);
      sum += t * t * (3 - 2 * t);
    }
    return sum / count;
  };
  int partlyIn = 0, partlyOut = 0;
  bool covered = false;
  for (int i = 0; i < 400 && Transition::transitioning; ++i) {
    driver->Frame();
    if (!Transition::transitioning) break;
    float c = pelmetCover();
    if (c > 0.99f) covered = true;
    if (c > 0.05f && c < 0.95f) ++(covered ? partlyOut : partlyIn);
  }
  EXPECT_TRUE(covered);
  EXPECT_GE(partlyIn, 6);
  EXPECT_GE(partlyOut, 6);

  // The circles are drawn by the shader; the other masks are read as they are.
  Transition::SetTransitionType(Transition::Type::spotlight);
  EXPECT_FLOAT_EQ(Transition::material->GetFloat("_Radial"), Zenn::TransitionMasks::RadialFalloff("spotlight"));
  EXPECT_GT(Transition::material->GetFloat("_Radial"), 0.0f);
  Transition::SetTransitionType(Transition::Type::curtains);
  EXPECT_EQ(Transition::material->GetFloat("_Radial"), 0.0f);
}

TEST_F(TransitionTest, ColourIsGivenToALiveCoverAtOnce) {
  Transition::ToAction({});
  Transition::SetColour({0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(Transition::material->GetColor("_Colour"), glm::vec4(0.1f, 0.2f, 0.3f, 1));
  Transition::SetColour({0.1f, 0.2f, 0.3f + 1e-7f, 1});  // close enough: ignored
  EXPECT_EQ(Transition::colour(), glm::vec4(0.1f, 0.2f, 0.3f, 1));
  RunUntilIdle();
}
