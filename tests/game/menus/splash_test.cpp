// The splash: the camera fit, and the logo's timeline frame by frame.
#include <gtest/gtest.h>

#include "game/menus/splash.h"
#include "game/menus/zenn_logo.h"
#include "game/story/story_fixture.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

using game::Splash;
using game::ZennLogo;
using story_test::StoryTest;

namespace {

class SplashTest : public StoryTest {
 protected:
  // Searches the world afresh at each call and takes the first ZennLogo on an object that is not
  // destroyed. An inactive object counts too, which the timeline test needs, because it asks for
  // the logo while that is still hidden.
  ZennLogo* Logo() {
    for (const auto& go : platform::World::objects())
      if (go && !go->destroyed())
        if (auto* l = go->GetComponent<ZennLogo>()) return l;
    return nullptr;
  }
  // Runs until `seconds` after the scene began.
  void Until(float seconds) {
    // The small margin keeps float rounding in the summed frame times from costing an extra frame.
    // The scene check ends the wait if the splash has already given way to another scene.
    while (platform::Time::timeSinceLevelLoad() < seconds - 1e-4f && platform::SceneManager::activeSceneName() == "Splash")
      driver->Frame();
  }
};

}  // namespace

TEST_F(SplashTest, TheCameraFitsPortraitScreensAndLeavesWideOnes) {
  struct Case {
    int w, h;
    float size;
  };
  // The fit goes by proportions, not pixels: 540x960 and 1080x1920 both expect 9. Taller shapes
  // get more, from 7 at 800/600 = 1.33 to 10 at 1170/540 = 2.17.
  const Case cases[] = {{960, 540, 6.0f}, {540, 960, 9.0f}, {540, 1170, 10.0f}, {600, 800, 7.0f}, {1080, 1920, 9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    platform::Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(Splash::CameraSize(6.0f), c.size, 1e-3f);
  }
}

TEST_F(SplashTest, DropsSwellInTurnThenTheFlashTheSwingTheFallAndTheMenu) {
  Enter("Splash", 1);
  ZennLogo* logo = Logo();
  ASSERT_TRUE(logo);
  EXPECT_FALSE(logo->gameObject()->activeInHierarchy()) << "hidden for the first 0.2 s";
  Until(0.25f);
  EXPECT_TRUE(logo->gameObject()->activeInHierarchy());
  EXPECT_EQ(logo->colourIndex() >= 0 && logo->colourIndex() < 3, true);
  // Drops 7, 5, 2, 3, 4, 0, 6, 1 start 0.1 s apart, each full in a quarter second.
  const int order[] = {7, 5, 2, 3, 4, 0, 6, 1};
  // With the first drop starting at 0.2 s, drop 7 has had its quarter second by now, while drop 1,
  // eighth in line, is not due until 0.9 s.
  Until(0.45f);
  EXPECT_GT(logo->drops[7].radius, 0.0f);
  EXPECT_EQ(logo->drops[1].radius, 0.0f);
  Until(1.15f);
  // Drop 1 is left out: starting at 0.9 s it is full at 1.15 s, this very moment, and may still be
  // a little short.
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(logo->drops[static_cast<size_t>(order[k])].radius, ZennLogo::kDropRadius, 0.12f) << order[k];
  EXPECT_FALSE(logo->flashed());
  EXPECT_EQ(logo->bg->color, glm::vec4(0, 0, 0, 1));
  // The flash halfway through the rise (0.2 + 0.6 + 0.4 s).
  Until(1.25f);
  EXPECT_TRUE(logo->flashed());
  EXPECT_EQ(logo->bg->color, glm::vec4(0.3f, 0.3f, 0.3f, 1));
  EXPECT_EQ(logo->drops[0].radius, 100.0f);
  EXPECT_GT(logo->particleSystem->particleCount(), 0);
  Until(1.7f);
  EXPECT_NEAR(logo->website->transform().position().y, -2.5f, 0.02f);
  EXPECT_NEAR(logo->transform().position().y, 0.5f, 0.02f);
  // Then the swing, the fall and the menu, each at its moment (a frame or two of slack).
  auto* hinge = logo->transform().parent()->gameObject();
  // -1 means not seen yet, so a moment that does not come fails its check below.
  float swing = -1, fall = -1, leave = -1;
  while (platform::SceneManager::activeSceneName() == "Splash" && platform::Time::timeSinceLevelLoad() < 5.0f) {
    driver->Frame();
    const float t = platform::Time::timeSinceLevelLoad();
    // The test for a negative time comes first, so each moment is recorded once and the hinge
    // object is no longer read after both of its changes have been seen.
    if (swing < 0 && !hinge->GetComponent<platform::Rigidbody2D>()->isKinematic()) swing = t;
    if (fall < 0 && !hinge->GetComponent<platform::HingeJoint2D>()) fall = t;
    if (leave < 0 && Zenn::Transition::transitioning) leave = t;
  }
  EXPECT_NEAR(swing, 2.1f, 0.1f);
  EXPECT_NEAR(fall, 3.1f, 0.1f);
  EXPECT_NEAR(leave, 3.2f, 0.1f);
  EXPECT_LT(fall, leave);
  UntilTransitionDone();
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "Menu");
}

TEST_F(SplashTest, WithOneColourOptionEveryShowingLooksTheSame) {
  for (unsigned seed : {1u, 2u, 3u}) {
    platform::Random::InitState(seed);
    Enter("Splash", 1);
    ZennLogo* logo = Logo();
    // The list is cut before another frame runs here, so the choice read at 0.3 s has one entry to
    // pick from, whatever the seed.
    logo->colourOptions.resize(1);
    Until(0.3f);
    EXPECT_EQ(logo->colourIndex(), 0);
    EXPECT_EQ(logo->material->GetColor("_Colour1"), logo->colourOptions[0].colour1);
  }
}
