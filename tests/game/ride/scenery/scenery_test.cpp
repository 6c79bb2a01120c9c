// The moving scenery's rules: birds hopping and flying off, windmill windows, the turbine's
// seeded speed, the water wheel, grass grids, path synchronisation and ground shadows.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ride/scenery/auto_shadow.h"
#include "game/ride/scenery/bird.h"
#include "game/ride/scenery/grass_patch.h"
#include "game/ride/scenery/path_controller.h"
#include "game/ride/scenery/water_wheel.h"
#include "game/ride/scenery/wind_turbine.h"
#include "game/ride/scenery/windmill.h"
#include "game/ride/traffic/hazard_test_env.h"
#include "platform/assets/prefab.h"
#include "platform/physics/physics.h"
#include "platform/services/bezier_path.h"

namespace {

using hazard_test::TimedTest;

// Birds come back as plain component pointers that are good just while the bird's object lives.
// The tests in which a bird is destroyed hold it in a platform::Ref, which reads as false
// afterwards.
class BirdTest : public TimedTest {
 protected:
  game::Bird* MakeBird(glm::vec3 at, nlohmann::json fields = nlohmann::json::object()) {
    return Build("Bird", at, std::move(fields))->GetComponent<game::Bird>();
  }
};

TEST_F(BirdTest, TakesOffWhenTheRiderIsWithinOneAndAHalfUnits) {
  // Neither bird may move, so the hundredth of a unit on each side of the limit stays exact while
  // the test waits.
  game::Bird* near = MakeBird({20, 0, 0.5f}, {{"move", false}});
  game::Bird* far = MakeBird({30, 0, 0.5f}, {{"move", false}});
  Frame();
  ride->rider = {20 - 1.51f, 1, 0};
  Seconds(0.2f);
  EXPECT_FALSE(near->flying());
  ride->rider = {20 - 1.49f, 1, 0};
  Frame();
  EXPECT_TRUE(near->flying());
  EXPECT_FALSE(far->flying());
  EXPECT_TRUE(near->leftWing->activeSelf() && near->rightWing->activeSelf());
  EXPECT_FALSE(near->shadow->activeSelf());
  EXPECT_EQ(sounds.Count(near->flutterSound), 1);
}

// The two waits bracket the lifetime: the bird is still there after 9.8 s and gone by 10.2 s.
TEST_F(BirdTest, FliesUpAndAwayAndIsGoneTenSecondsLater) {
  platform::Ref<game::Bird> bird = MakeBird({20, 0, 0.5f});
  Frame();
  glm::vec3 start = bird->transform().position();
  ride->rider = {20, 1, 0};
  Frame();
  ASSERT_TRUE(bird->flying());
  Seconds(9.8f);
  ASSERT_TRUE(bird);
  EXPECT_GT(bird->transform().position().y, start.y + 10.0f);
  Seconds(0.4f);
  EXPECT_FALSE(bird) << "destroyed after 10 s of flight";
}

TEST_F(BirdTest, HopsStayInsideTheRoamAreaAndOnTheGround) {
  game::Bird* bird = MakeBird({20, 0, 0.5f}, {{"roam", {0.6, 0.4}}});
  Frame();
  // The area is read after the first frame, centred on where the bird was placed. Its half height
  // of 100 means a hop can't carry the bird out of it, so the Contains check below is really about
  // x and z.
  platform::Bounds area = bird->roamArea;
  EXPECT_NEAR(area.center.x, 20.0f, 1e-4f);
  EXPECT_FLOAT_EQ(area.extents.y, 100.0f);
  glm::vec3 first = bird->transform().position();
  bool moved = false;
  for (int f = 0; f < 60 * 60; ++f) {
    Frame();
    glm::vec3 p = bird->transform().position();
    moved |= glm::distance(glm::vec2(p.x, p.z), glm::vec2(first.x, first.z)) > 0.05f;
    // Each step is tested where it lands, so the bird never needs pulling back.
    ASSERT_TRUE(area.Contains(p)) << "frame " << f;
    // The next test shows this flag set when a bird is put back into its area, so finding it clear
    // on each frame proves that no correction took place.
    ASSERT_FALSE(bird->spinNextTime());
    EXPECT_GE(p.y, -1e-3f);
    EXPECT_LT(p.y, 0.21f);
    // The shadow keeps its height just above the ground while the bird hops over it.
    EXPECT_NEAR(bird->shadow->transform().position().y, 0.01f, 1e-3f);
  }
  // Without this, a bird that never hopped would pass all the checks in the loop.
  EXPECT_TRUE(moved);
}

// The area's centre moves from x 20 to x 10, which leaves the bird on its right. It must land on
// the nearest edge, the area's max x, and not at the centre.
TEST_F(BirdTest, ABirdLeftOutsideItsAreaIsPutBackAndTurnsNext) {
  game::Bird* bird = MakeBird({20, 0, 0.5f});
  Frame();
  bird->roamArea.center.x = 10.0f;  // the bird is now well outside it
  driver->Frame();
  EXPECT_TRUE(bird->roamArea.Contains(bird->transform().position()));
  EXPECT_NEAR(bird->transform().position().x, bird->roamArea.max().x, 1e-4f);
  EXPECT_TRUE(bird->spinNextTime());
}

TEST_F(BirdTest, ABirdThatMayNotAppearIsGoneAndOneWithoutAPathStaysStill) {
  // With a chance of zero the bird removes itself, hence the Ref.
  platform::Ref<game::Bird> shy = MakeBird({20, 0, 0.5f}, {{"chanceToAppear", 0.0}});
  platform::LogCapture log;
  // A bird outside any section: no path among its parent's children.
  platform::GameObject* lost = platform::GameObject::Create("Lost Bird");
  lost->transform().SetPosition({40, 0, 0});
  auto* lone = lost->AddComponent<game::Bird>();
  Seconds(3.0f);
  EXPECT_FALSE(shy);
  EXPECT_TRUE(log.Contains("Error - bird \"Lost Bird\": no path found"));
  EXPECT_EQ(lost->transform().position(), glm::vec3(40, 0, 0));
  EXPECT_FALSE(lone->path());
}

TEST_F(BirdTest, AGroundRayThatFindsNothingKeepsTheBirdsHeight) {
  game::Bird* bird = MakeBird({20, 0, 0.5f}, {{"raycastGround", true}, {"move", false}});
  Frame();
  platform::LogCapture log;
  EXPECT_NEAR(bird->GroundAt({20, 3.0f, 0}), 0.0f, 1e-4f) << "the road is there";
  // There is no road at x 500, so the ray's own starting height of 3 comes back instead of 0, and
  // the miss is logged.
  EXPECT_FLOAT_EQ(bird->GroundAt({500, 3.0f, 0}), 3.0f);
  EXPECT_TRUE(log.Contains("error raycasting ground"));
}

TEST_F(TimedTest, AWindmillsColliderIsOnOnlyWhileASailSweepsTheLane) {
  struct Case {
    float i;
    bool on;
  } cases[] = {{0.01f, true}, {0.1f, false}, {0.25f, true}, {0.3f, false}, {0.5f, false},
               {0.74f, true}, {0.8f, false}, {0.98f, true}};
  // The rule is first checked alone, on fixed fractions of a turn (0.25 is a quarter turn, 90
  // degrees). The loop below can then use it as the yardstick for the collider.
  for (auto c : cases) EXPECT_EQ(game::Windmill::SailInLane(c.i), c.on) << c.i;
  platform::GameObject* g = Build("Windmill", {20, 0, 0}, {{"speed", 0.2}});
  auto* mill = g->GetComponent<game::Windmill>();
  auto* box = g->GetComponent<platform::Collider2D>();
  for (int f = 0; f < 60 * 6; ++f) {
    Frame();
    // Collider and fraction are compared after the same frame, so a collider switched one frame
    // late would fail at the edges of the sweep.
    EXPECT_EQ(box->enabled(), game::Windmill::SailInLane(mill->i)) << mill->i;
    glm::vec3 e = mill->blades->transform().localEulerAngles();
    glm::quat want = platform::Transform::Euler({360.0f * mill->i, 90.0f, -90.0f});
    // Rotations are compared as quaternions because the angles read back may be a different triple
    // for the same pose. q and -q are the same rotation, hence the absolute value; 0.9999 allows
    // about 1.6 degrees.
    EXPECT_GT(std::fabs(glm::dot(platform::Transform::Euler(e), want)), 0.9999f);
  }
}

TEST_F(TimedTest, AWindTurbinesSpeedIsSeededByItsPlace) {
  // Each call builds a new turbine, so equal speeds at x 12 come from the place and not from a
  // shared object. The speed is read after a frame, once the turbine has had the chance to change
  // it.
  auto speedAt = [&](float x, bool randomise) {
    platform::GameObject* g = Build("WindTurbine", {x, 0, 0}, {{"turnSpeed", 100.0}, {"randomiseSpeed", randomise}});
    Frame();
    return g->GetComponent<game::WindTurbine>()->turnSpeed;
  };
  float a = speedAt(12.0f, true), again = speedAt(12.0f, true), b = speedAt(31.0f, true);
  EXPECT_FLOAT_EQ(a, again);
  EXPECT_NE(a, b);
  // A randomised speed stays between half and one and a half times the given one: 50 to 150 for
  // 100.
  for (float s : {a, b}) {
    EXPECT_GE(s, 50.0f);
    EXPECT_LE(s, 150.0f);
  }
  EXPECT_FLOAT_EQ(speedAt(40.0f, false), 100.0f);
}

TEST_F(TimedTest, TheWindTurbinesBladesAndItsRotorTurnTogether) {
  platform::GameObject* g = Build("WindTurbine", {20, 0, 0}, {{"turnSpeed", 90.0}, {"randomiseSpeed", false}});
  auto* t = g->GetComponent<game::WindTurbine>();
  for (int k = 0; k < 8; ++k) {
    Seconds(0.25f);
    // Blade 0 of the drawing (its local up) points where the rotor's blade 0 does.
    glm::vec3 drawn = t->blades->transform().TransformDirection({0, 1, 0});
    float body = t->rotor->rotation() * 3.14159265f / 180.0f;
    // Blade 0 points straight up at rotation 0 and turns anticlockwise: at 90 degrees this gives
    // (-1, 0). The limit of 0.995 lets drawing and body differ by under 6 degrees.
    glm::vec2 physics{-std::sin(body), std::cos(body)};
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(drawn)), physics), 0.995f) << k;
  }
}

TEST_F(TimedTest, AWaterWheelTurnsInPlaceAtItsSpeed) {
  platform::GameObject* g = Build("WaterWheel", {20, 0, 0}, {{"rotationSpeed", -30.0}, {"radius", 1.4}});
  platform::Transform* wheel = g->transform().Find("Wheel");
  ASSERT_TRUE(wheel);
  // The radius of 1.4 and the 0.15 beyond it put the centre at y -1.43, so that the top comes to
  // 0.12.
  glm::vec3 at = wheel->position();
  auto* body = wheel->gameObject()->GetComponent<platform::Rigidbody2D>();
  Seconds(2.0f);
  // The expected angle uses the whole game clock, not just the two seconds waited, so time that
  // passed before them is counted too.
  EXPECT_NEAR(body->rotation(), -30.0f * platform::Time::time(), 1.0f);
  EXPECT_NEAR(glm::distance(wheel->position(), at), 0.0f, 1e-3f);
  // Its paddles reach just over the deck.
  EXPECT_NEAR(at.y + 1.4f + 0.15f, 0.12f, 1e-3f);
}

TEST(GrassPatchTest, ADensityOfTenMakesAHundredTuftsOnATenthGrid) {
  testing_support::FrameDriver driver;
  platform::Prefab::Register("Test Tuft", [] { return platform::GameObject::Create("Tuft"); });
  platform::GameObject* g = platform::GameObject::Create("Patch");
  auto* patch = g->AddComponent<game::GrassPatch>();
  patch->grassPrefab = platform::Prefab::Find("Test Tuft");
  patch->density = 10;
  // No random offset, so that each tuft sits exactly on its grid point.
  patch->randomisation = 0.0f;
  driver.Frame();
  ASSERT_EQ(g->transform().childCount(), 100);
  std::set<int> xs, zs;
  for (platform::Transform* t : g->transform().children()) {
    glm::vec3 p = t->localPosition();
    // Turns a position into a grid index: the patch is one unit wide and centred, so ten tufts 0.1
    // apart run from -0.45 (index 0) to 0.45 (index 9).
    float gx = (p.x + 0.45f) / 0.1f, gz = (p.z + 0.45f) / 0.1f;
    EXPECT_NEAR(gx, std::round(gx), 1e-3f);
    EXPECT_NEAR(gz, std::round(gz), 1e-3f);
    xs.insert(static_cast<int>(std::round(gx)));
    zs.insert(static_cast<int>(std::round(gz)));
  }
  EXPECT_EQ(xs, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(zs, xs);
  driver.Frame();
  EXPECT_EQ(g->transform().childCount(), 100) << "set-up fills it once";
}

// The controller copies x and y from the path on its own object and leaves each other path its
// depth: the kerb's (1, 5, 2) becomes (1, 1, 2).
TEST(PathControllerTest, KeepsTheOtherPathsOnItsShapeAndLogsWhatChanged) {
  testing_support::FrameDriver driver;
  platform::GameObject* g = platform::GameObject::Create("Section");
  auto* own = g->AddComponent<platform::BezierPath>();
  own->controlPoints = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  auto* other = platform::GameObject::Create("Kerb", &g->transform())->AddComponent<platform::BezierPath>();
  other->controlPoints = {{0, 5, 2}, {1, 5, 2}, {2, 5, 2}, {3, 5, 2}};
  auto* controller = g->AddComponent<game::PathController>();
  controller->paths = {other};
  platform::LogCapture log;
  driver.Frame();
  for (int j = 0; j < 4; ++j)
    EXPECT_EQ(other->controlPoints[j], glm::vec3(own->controlPoints[j].x, own->controlPoints[j].y, 2)) << j;
  // One line is logged for each point that changed. All four differ at first, an idle frame adds
  // none, and the single edit below brings the total to five.
  EXPECT_EQ(log.Count("controlPoint: "), 4);
  driver.Frame();
  EXPECT_EQ(log.Count("controlPoint: "), 4) << "nothing changed";
  own->controlPoints[1].y = 2;
  driver.Frame();
  EXPECT_EQ(other->controlPoints[1], glm::vec3(1, 2, 2));
  EXPECT_EQ(log.Count("controlPoint: "), 5);
}

TEST(AutoShadowTest, LiesOnTheGroundUnderItAlongTheSlope) {
  testing_support::FrameDriver driver(0.02f);
  // A ramp rising at 30 degrees from x 0.
  platform::GameObject* ground = platform::GameObject::Create("Ground");
  auto* edge = ground->AddComponent<platform::EdgeCollider2D>();
  // 0.5236 is 30 degrees in radians, so the ramp climbs about 0.577 per unit: at x 4 the ground is
  // at 2.31 and the shadow belongs at 2.36.
  edge->points = {{-10, 0}, {0, 0}, {10, std::tan(0.5236f) * 10}};
  platform::GameObject* parent = platform::GameObject::Create("Prop");
  parent->transform().SetPosition({0, 3, 1.5f});
  struct Case {
    float x, groundY, slopeDegrees;
  } cases[] = {{-4, 0, 0}, {4, std::tan(0.5236f) * 4, 30}};
  for (auto c : cases) {
    platform::GameObject* g = platform::GameObject::Create("Shadow", &parent->transform());
    // Starts above the ground in both cases and at the wrong depth, so that height and depth both
    // have to be corrected.
    g->transform().SetPosition({c.x, 5, 7});
    ASSERT_TRUE(g->AddComponent<game::AutoShadow>()->UpdatePosition());
    glm::vec3 p = g->transform().position();
    EXPECT_NEAR(p.x, c.x, 1e-3f);
    EXPECT_NEAR(p.y, c.groundY + 0.05f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 1.5f) << "at its parent's depth";
    // Its face (the local -z) looks out of the ground, along the slope's normal.
    glm::vec3 face = g->transform().TransformDirection({0, 0, -1});
    float a = glm::radians(c.slopeDegrees);
    // The normal of a slope of angle a is (-sin a, cos a): straight up on the flat, (-0.5, 0.87)
    // on the ramp.
    EXPECT_GT(glm::dot(face, glm::vec3(-std::sin(a), std::cos(a), 0)), 0.999f) << c.x;
  }
  platform::GameObject* off = platform::GameObject::Create("Off");
  auto* s = off->AddComponent<game::AutoShadow>();
  // The result tells whether the shadow was placed; a disabled one reports false.
  s->SetEnabled(false);
  EXPECT_FALSE(s->UpdatePosition());
}

}  // namespace
