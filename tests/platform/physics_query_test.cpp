// Ray and line casts, overlaps, masks and triggers.
#include <gtest/gtest.h>

#include "physics_helpers.h"
#include "support/frame_driver.h"

using namespace platform;
using namespace physics_test;
using testing_support::FrameDriver;

TEST(PhysicsQueries, RaycastFindsTheNearestHitThatTheMaskAllows) {
  FrameDriver d(0.02f);
  GameObject* ground = Ground(0.0f);
  ground->layer = 8;
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetPosition({0.0f, 2.0f, 0.0f});
  crate->AddComponent<BoxCollider2D>();
  crate->layer = 9;
  GameObject* area = GameObject::Create("Area");
  area->transform().SetPosition({0.0f, 4.0f, 0.0f});
  auto* trigger = area->AddComponent<BoxCollider2D>();
  trigger->isTrigger = true;
  // New colliders are found by casts made before any step.
  struct Case {
    const char* name;
    int mask;
    const char* hit;
    float y;
  };
  for (const Case& c : {Case{"everything", LayerMask::Everything, "Crate", 2.5f},
                        Case{"road only", 1 << 8, "Ground", 0.0f},
                        Case{"neither", 1 << 5, nullptr, 0.0f}}) {
    RaycastHit2D h = Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, Physics2D::kInfinity, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(h) << c.name;
      continue;
    }
    ASSERT_TRUE(h) << c.name;
    EXPECT_EQ(h.collider->gameObject()->name, c.hit) << c.name;
    EXPECT_NEAR(h.point.y, c.y, 1e-4f) << c.name;
    EXPECT_NEAR(h.normal.y, 1.0f, 1e-5f) << c.name;
    EXPECT_NEAR(h.distance, 10.0f - c.y, 1e-3f) << c.name;
    EXPECT_EQ(h.transform, &h.collider->transform());
  }
  // Distance limits the ray; fraction is along the given distance.
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -2.0f}, 7.0f));
  RaycastHit2D h = Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -2.0f}, 10.0f);
  EXPECT_NEAR(h.fraction, 0.75f, 1e-4f);
  // Triggers are hit only when asked for.
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}).collider, trigger);
  Physics2D::SetQueriesHitTriggers(false);
  // A cast that starts inside a collider does not report it.
  EXPECT_EQ(Physics2D::Raycast({0.0f, 2.0f}, {0.0f, -1.0f}).collider->gameObject()->name, "Ground");
  // Everything along the ray, nearest first.
  auto all = Physics2D::RaycastAll({0.0f, 10.0f}, {0.0f, -1.0f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject()->name, "Crate");
  EXPECT_EQ(all[1].collider->gameObject()->name, "Ground");
  // "Ignore Raycast" is left out unless named.
  crate->layer = LayerMask::IgnoreRaycastLayer;
  d.Frame();
  EXPECT_EQ(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}).collider->gameObject()->name, "Ground");
  // Bad rays hit nothing.
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, 0.0f}));
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, -1.0f));
}

// A layer outside 0..31 (from a name the layer file lacks) is in no mask, and asking about it
// is no undefined shift.
TEST(PhysicsQueries, AnObjectOnALayerOutsideTheMasksIsNeverHit) {
  FrameDriver d(0.02f);
  GameObject* ground = Ground(0.0f);
  for (int layer : {-1, 32, 1000}) {
    ground->layer = layer;
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, Physics2D::kInfinity, LayerMask::Everything)) << layer;
  }
}

TEST(PhysicsQueries, LinecastAsTheGroundTestUsesIt) {
  FrameDriver d(0.02f);
  Ground(0.0f);
  GameObject* wheel = Ball({0.0f, 0.5f}, 0.5f, "Wheel");
  wheel->layer = 9;
  d.Frames(5);
  glm::vec2 c = wheel->GetComponent<Rigidbody2D>()->position();
  int notBike = ~(1 << 9);
  EXPECT_TRUE(Physics2D::Linecast(c, c - glm::vec2(0.0f, 0.6f), notBike));   // on the ground
  EXPECT_FALSE(Physics2D::Linecast(c, c - glm::vec2(0.0f, 0.4f), notBike));  // 0.4 is not enough
  wheel->GetComponent<Rigidbody2D>()->SetPosition({0.0f, 3.0f});
  EXPECT_FALSE(Physics2D::Linecast({0.0f, 3.0f}, {0.0f, 2.4f}, notBike));
  EXPECT_FALSE(Physics2D::Linecast({1.0f, 1.0f}, {1.0f, 1.0f}));
}

TEST(PhysicsQueries, OverlapsHonourMasksAndShapes) {
  FrameDriver d(0.02f);
  GameObject* g = GameObject::Create("Disc");
  g->transform().SetPosition({5.0f, 5.0f, 0.0f});
  g->AddComponent<CircleCollider2D>()->radius = 1.0f;
  g->layer = 3;
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 5.5f}), g->GetComponent<CircleCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 5.9f}), nullptr);  // inside the box around it, not the disc
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 5.5f}, 1 << 4), nullptr);
  EXPECT_NE(Physics2D::OverlapCircle({6.4f, 5.0f}, 0.5f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({6.6f, 5.0f}, 0.5f), nullptr);
  EXPECT_TRUE(g->GetComponent<CircleCollider2D>()->OverlapPoint({4.2f, 5.0f}));
}
