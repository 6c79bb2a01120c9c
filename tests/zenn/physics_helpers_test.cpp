/*
 * Exercises the physics helpers on real bodies, contacts and meshes. Position moves and forces are
 * read back after a frame, because they take effect in the physics step, while velocity setters
 * are read at once. The contact averages need no simulation, and the outline case also checks what
 * is logged.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/render/mesh_builder.h"
#include "support/frame_driver.h"
#include "zenn/edge_helpers_physics.h"
#include "zenn/extension_methods_physics.h"

using namespace platform;
using testing_support::FrameDriver;
namespace EH = Zenn::EdgeHelpers;

namespace {

// Gravity is off so that only the helper under test moves the body.
Rigidbody2D* Body(glm::vec2 at, bool kinematic) {
  GameObject* g = GameObject::Create("Body");
  g->transform().SetPosition({at, 0});
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  if (kinematic) rb->SetIsKinematic(true);
  return rb;
}

}  // namespace

TEST(PhysicsHelpers, OneCoordinateMovesArriveAtTheNextStep) {
  FrameDriver d(0.02f);
  struct Case {
    // Each case starts at (1, 2) and changes one coordinate, so the expected value also proves the
    // other is kept: MoveX by 2 gives (3, 2).
    void (*op)(Rigidbody2D&, float);
    float arg;
    glm::vec2 expected;
  } cases[] = {
      {EH::SetPosX, 5, {5, 2}},
      {EH::SetPosY, -3, {1, -3}},
      {EH::MoveX, 2, {3, 2}},
      {EH::MoveY, 0.5f, {1, 2.5f}},
  };
  for (auto& c : cases) {
    Rigidbody2D* rb = Body({1, 2}, true);
    d.Frame();
    c.op(*rb, c.arg);
    d.Frame();
    EXPECT_NEAR(rb->position().x, c.expected.x, 1e-4);
    EXPECT_NEAR(rb->position().y, c.expected.y, 1e-4);
    GameObject::Destroy(rb->gameObject());
  }
  Rigidbody2D* rb = Body({0, 0}, false);
  rb->SetVelocity({1, 2});
  EH::SetVelocityX(*rb, 7);
  EXPECT_EQ(rb->velocity(), glm::vec2(7, 2));
  EH::SetVelocityY(*rb, -1);
  EXPECT_EQ(rb->velocity(), glm::vec2(7, -1));
}

TEST(PhysicsHelpers, AccelerationIsBoundedAndAppliedAsAForce) {
  FrameDriver d(0.02f);
  Rigidbody2D* rb = Body({0, 0}, false);
  // With mass 1 and no drag, force equals acceleration and no speed is lost between steps.
  rb->SetMass(1);
  rb->SetLinearDrag(0);
  d.Frame();
  // Wanting 10 units/s at once would need 500 units/s² in a 0.02 s step; 50 is the cap.
  for (int i = 0; i < 10; ++i) {
    Zenn::ExtensionMethods::AccelerateXTo(*rb, 10, 50);
    d.Frame();
  }
  // Each step adds at most 50 * 0.02 = 1 unit/s, so ten steps just reach the wanted 10.
  EXPECT_NEAR(rb->velocity().x, 10 * 50 * 0.02f, 0.05f);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-5);
}

TEST(PhysicsHelpers, ContactAveragesAndMeshOutline) {
  std::vector<ContactPoint2D> contacts(2);
  contacts[0].point = {0, 0};
  contacts[0].normal = {0, 1};
  contacts[1].point = {2, 4};
  contacts[1].normal = {1, 0};
  EXPECT_EQ(EH::Average(contacts), glm::vec2(1, 2));
  // The mean normal is not rescaled to unit length.
  EXPECT_EQ(EH::AverageNormal(contacts), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(EH::Average({}), glm::vec2(0));

  FrameDriver d;
  LogCapture log;
  GameObject* g = GameObject::Create("Crate");
  auto* mr = g->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 1, 1}));
  auto* poly = g->AddComponent<PolygonCollider2D>();
  EH::MatchMeshFilter(*poly, *mr);
  // The box's depth is dropped: width 2 and height 1 around the origin leave four corners at ±1
  // and ±0.5.
  ASSERT_EQ(poly->points.size(), 4u);
  for (glm::vec2 p : poly->points) {
    EXPECT_FLOAT_EQ(std::abs(p.x), 1.0f);
    EXPECT_FLOAT_EQ(std::abs(p.y), 0.5f);
  }
  EXPECT_TRUE(log.Contains("Crate"));
  // Without a mesh the call must still return, leaving a warning as the last log line.
  mr->mesh.reset();
  EH::MatchMeshFilter(*poly, *mr);
  EXPECT_EQ(log.lines().back().level, LogLevel::Warning);
}
