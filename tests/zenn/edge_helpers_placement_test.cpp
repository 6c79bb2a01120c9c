/*
 * Checks the helpers that place, turn and scale a transform. Tests on a child use a parent that is
 * moved, turned and scaled, so mixing up world and local values shows in the numbers. Comparisons
 * have a small tolerance where matrices or angles are involved, and are exact where values are
 * simply stored. Each test has a FrameDriver alive before it creates objects.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/edge_helpers_placement.h"

using namespace Zenn;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Members are initialised in declaration order: the driver must come before the objects, and the
// parent before the child, whose initialiser uses it.
struct Rig {
  testing_support::FrameDriver driver;
  platform::GameObject* parent = platform::GameObject::Create("parent");
  platform::GameObject* child = platform::GameObject::Create("child", &parent->transform());
  Rig() {
    parent->transform().SetLocalPosition({10, 20, 30});
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    child->transform().SetLocalPosition({1, 0, 0});
  }
};
}  // namespace

TEST(EdgeHelpersPlacement, WorldSettersChangeOnlyTheirCoordinates) {
  Rig rig;
  auto& t = rig.child->transform();
  // The child's local (1, 0, 0) is doubled, turned by 90 degrees to (0, 2, 0) and shifted by the
  // parent, so it starts at (10, 22, 30).
  glm::vec3 before = t.position();
  EdgeHelpers::SetPosY(t, -5);
  ExpectNear(t.position(), {before.x, -5, before.z});
  EdgeHelpers::SetPos(t, {1, 2});
  ExpectNear(t.position(), {1, 2, before.z});
  EdgeHelpers::MoveX(t, 3);
  ExpectNear(t.position(), {4, 2, before.z});
  // The limits are given as x low, x high, y low, y high: x drops from 4 to 1, y rises from 2 to
  // 5, and z is untouched.
  EdgeHelpers::ClampPosition(t, -1, 1, 5, 6);
  ExpectNear(t.position(), {1, 5, before.z});
}

TEST(EdgeHelpersPlacement, LocalSettersLeaveTheWorldToTheParent) {
  Rig rig;
  auto& t = rig.child->transform();
  EdgeHelpers::SetLocalPosY(t, 2);
  ExpectNear(t.localPosition(), {1, 2, 0});
  // Parent turned 90 degrees and scaled 2: local (1, 2) lies at (-4, 2) from it.
  ExpectNear(t.position(), {6, 22, 30});
}

TEST(EdgeHelpersPlacement, RotationsAreAboutZ) {
  Rig rig;
  auto& t = rig.child->transform();
  EdgeHelpers::SetRotation(t, 30);
  EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3f);
  // 30 - 90 = -60, which is reported as 300.
  EXPECT_NEAR(t.localEulerAngles().z, 300, 1e-3f);  // 30 in the world under a parent at 90
  EdgeHelpers::SetLocalRotation(t, 10);
  // The local angle adds to the parent's: 90 + 10 = 100.
  EXPECT_NEAR(t.eulerAngles().z, 100, 1e-3f);

  // Rotate keeps the x and y rotation.
  auto& p = rig.parent->transform();
  p.SetEulerAngles({20, 40, 0});
  EdgeHelpers::Rotate(p, 15);
  ExpectNear(p.eulerAngles(), {20, 40, 15}, 1e-3f);
}

TEST(EdgeHelpersPlacement, PointAtTurnsXTowardTheTarget) {
  testing_support::FrameDriver driver;
  auto* g = platform::GameObject::Create("arrow");
  g->transform().SetPosition({1, 1, 0});
  EdgeHelpers::PointAt(g->transform(), {1, 5, 0});
  EXPECT_NEAR(g->transform().eulerAngles().z, 90, 1e-3f);
  EdgeHelpers::PointAt(g->transform(), {0, 0, 0}, 10);
  // From (1, 1) to the origin the direction is (-1, -1), at -135 degrees or 225. The last argument
  // adds 10, giving 235.
  EXPECT_NEAR(g->transform().eulerAngles().z, 360 - 135 + 10, 1e-3f);
}

TEST(EdgeHelpersPlacement, ScaleSetters) {
  testing_support::FrameDriver driver;
  auto& t = platform::GameObject::Create("s")->transform();
  t.SetLocalScale({1, 2, 3});
  EdgeHelpers::SetScaleXY(t, 5);
  EXPECT_EQ(t.localScale(), glm::vec3(5, 5, 3));
  EdgeHelpers::SetScale(t, {0.5f, 0.25f});
  EXPECT_EQ(t.localScale(), glm::vec3(0.5f, 0.25f, 3));
  EdgeHelpers::SetScaleZ(t, 9);
  EXPECT_EQ(t.localScale(), glm::vec3(0.5f, 0.25f, 9));
  EdgeHelpers::SetScaleXYZ(t, 2);
  EXPECT_EQ(t.localScale(), glm::vec3(2));
}

TEST(EdgeHelpersPlacement, LerpAndAnimateClampTheFraction) {
  testing_support::FrameDriver driver;
  auto& t = platform::GameObject::Create("m")->transform();
  glm::vec3 a(0, 0, 0), b(10, 20, 0);
  // The fraction comes last here, unlike in the number form of Lerp. Unclamped, 1.5 would land on
  // (15, 30, 0).
  EdgeHelpers::Lerp(t, a, b, 1.5f);
  EXPECT_EQ(t.localPosition(), b);
  // A curve that overshoots to 1.5 at the end still stops at the end position.
  AnimationCurve overshoot{{0, 0}, {1, 1.5f}};
  EdgeHelpers::Animate(t, a, b, 1.0f, overshoot);
  EXPECT_EQ(t.localPosition(), b);
  AnimationCurve half{{0, 0.5f}, {1, 0.5f}};
  // The curve is flat at 0.5, so time 0.1 still gives the midpoint; using the time directly would
  // give (1, 2, 0).
  EdgeHelpers::Animate(t, a, b, 0.1f, half);
  ExpectNear(t.localPosition(), {5, 10, 0});
}
