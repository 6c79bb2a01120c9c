// The front of the game through the GL renderer (offscreen) at the phone's two sizes: the
// splash while its drops swell and at the flash, the menu for a new player and for one with
// five stars, Bruno speaking in each of his moods, and the tutorial's first text and its
// verdicts. Pictures go to <build>/screenshots/ for people to look at; the checks read them
// back. (GlScene's statics are defined once for game_tests, by the rewards' screenshot test.)
#include "game/menus/zenn_logo.h"
#include "game/story/bruno_character.h"
#include "game/story/story_fixture.h"
#include "platform/render_gl_fixture.h"

using namespace platform;
using render_test::Luma;
using render_test::Picture;

namespace {

class FrontShot : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (IsSkipped()) return;
    world_.SetUp();
    world_.SetUpEngine();
    renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
    // Ten frames a second are enough for the pictures, and keep llvmpipe's work small.
    driver_->SetDt(0.1f);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      world_.TearDownEngine();
      if (window_) window_->SetSize(540, 960);
    }
    GlScene::TearDown();
    if (!IsSkipped()) world_.TearDown();
  }
  void Size(int w, int h) {
    window_->SetSize(w, h);
    Screen::SetSize(w, h);
  }
  void Enter(const std::string& scene) { SceneManager::LoadSceneNow(scene); }
  void Run(float seconds) { driver_->RunSeconds(seconds); }
  Picture ShootAndLoad(const std::string& name, int w, int h) {
    std::string full = name + "_" + std::to_string(w) + "x" + std::to_string(h);
    Shoot(full);
    return render_test::LoadShot(full);
  }
  static bool Gold(glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.g < 225 && c.b < 90; }
  static bool White(glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; }
  void TapScreen() {
    Input::FeedPointerDown({10, static_cast<float>(Screen::height()) * 0.7f});
    driver_->Frame();
    Input::FeedPointerUp({10, static_cast<float>(Screen::height()) * 0.7f});
    driver_->Frame();
  }

  story_test::StoryWorld world_;
};

const std::pair<int, int> kSizes[] = {{540, 960}, {1080, 1920}};

}  // namespace

TEST_F(FrontShot, SplashWhileTheDropsSwellAndAtTheFlash) {
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(w);
    Size(w, h);
    Random::InitState(4);
    Enter("Splash");
    Run(0.75f);
    Picture drops = ShootAndLoad("splash_drops", w, h);
    ASSERT_EQ(drops.width, w);
    const int lit = drops.Count(0.1f, 0.4f, 0.9f, 0.6f, [](glm::ivec3 c) { return Luma(c) > 60; });
    EXPECT_GT(lit, w * h / 200) << "drops of the logo in the middle";
    EXPECT_LT(lit, w * h / 10) << "but not yet the whole mark";
    EXPECT_LT(Luma(drops.At(5, 5)), 10) << "on black";
    Run(0.5f);
    Picture flash = ShootAndLoad("splash_flash", w, h);
    EXPECT_NEAR(Luma(flash.At(5, 5)), 77, 6) << "the background turns grey";
    EXPECT_GT(flash.Count(0.2f, 0.45f, 0.8f, 0.6f, [](glm::ivec3 c) { return Luma(c) > 170; }), w * h / 80)
        << "the mark flashes towards white";
  }
}

TEST_F(FrontShot, MenuForANewPlayerAndForOneWithFiveStars) {
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(w);
    Size(w, h);
    int gold[2] = {0, 0};
    for (int stars = 0; stars < 2; ++stars) {
      game::SaveData::profile().nextOrderId = stars ? 30 : 1;
      game::SaveData::profile().distanceItemsPurchased = stars ? 3 : 0;
      Enter("Menu");
      Run(1.2f);
      Picture p = ShootAndLoad(stars ? "menu_five_stars" : "menu_new_player", w, h);
      ASSERT_EQ(p.width, w);
      gold[stars] = p.Count(0.25f, 0.6f, 0.75f, 0.72f, Gold);
      // The green play button low on the left, the title's yellow at the top.
      EXPECT_GT(p.Count(0.05f, 0.05f, 0.55f, 0.2f, [](glm::ivec3 c) { return c.g > 170 && c.r < 120 && c.b < 120; }),
                w * h / 100);
      EXPECT_GT(p.Count(0.1f, 0.8f, 0.9f, 0.95f, Gold), w * h / 200);
      EXPECT_GT(p.DistinctColours(), 80) << "a finished picture, not flat boxes";
    }
    EXPECT_GT(gold[1], gold[0] * 1.4f) << "five stars against three";
  }
}

TEST_F(FrontShot, BrunoSpeaksInEachMood) {
  struct Shot {
    const char* name;
    const char* scene;
    int priceIncreases, tutorialStep, taps;
    bool vip;
    game::StoryMood mood;
  };
  const Shot shots[] = {
      {"bruno_neutral", "Bruno", 0, 0, 0, false, game::StoryMood::neutral},
      {"bruno_happy", "Bruno", 0, 0, 1, false, game::StoryMood::happy},
      {"bruno_under_breath", "Bruno", 1, 0, 2, true, game::StoryMood::talkUnderBreath},
      {"tutorial_first_text", "Tutorial", 0, 0, 0, false, game::StoryMood::neutral},
      {"tutorial_verdict_scoff", "Tutorial", 0, 2, 0, false, game::StoryMood::scoff},
      {"tutorial_verdict_natural", "Tutorial", 0, 5, 0, false, game::StoryMood::happy},
  };
  // Bruno's poses settle within a couple of quarter-second frames.
  driver_->SetDt(0.25f);
  for (auto [w, h] : kSizes) {
    Size(w, h);
    for (const Shot& s : shots) {
      SCOPED_TRACE(testing::Message() << s.name << " " << w);
      game::SaveData::profile().priceIncreaseCount = s.priceIncreases;
      game::Bruno::showVipDialogue = s.vip;
      game::Tutorial::instructionId = s.tutorialStep;
      Enter(s.scene);
      Run(0.3f);
      for (int i = 0; i < s.taps; ++i) {
        TapScreen();
        Run(0.6f);
      }
      Run(0.5f);
      auto* bruno = std::string(s.scene) == "Bruno" ? game::Bruno::instance->character.get()
                                                    : game::Tutorial::instance->character.get();
      ASSERT_TRUE(bruno);
      EXPECT_EQ(bruno->mood(), s.mood);
      Picture p = ShootAndLoad(s.name, w, h);
      ASSERT_EQ(p.width, w);
      // His white chef's hat over the middle, and the panel's white words low down.
      EXPECT_GT(p.Count(0.35f, 0.68f, 0.65f, 0.85f, [](glm::ivec3 c) { return Luma(c) > 195 && c.b > 180; }), w * h / 200);
      EXPECT_GT(p.Count(0.08f, 0.08f, 0.92f, 0.25f, White), w * h / 300);
    }
  }
}
