// Ray and line casts, overlaps, masks and triggers.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "physics_helpers.h"
#include "platform/physics/physics_world.h"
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

namespace {

// The nearest hit as b2World::RayCast's tree walk finds it, with Physics2D::Raycast's rules
// (mask, triggers), to hold the engine's own cast against.
struct TreeHit {
  Collider2D* collider = nullptr;
  b2Vec2 point{0.0f, 0.0f}, normal{0.0f, 0.0f};
  float fraction = 0.0f;
};

TreeHit TreeCast(glm::vec2 from, glm::vec2 to, int mask) {
  struct Closest : b2RayCastCallback {
    int mask = 0;
    TreeHit hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider2D* c = PhysicsWorld::ColliderOf(f);
      if (!c || (f->IsSensor() && !Physics2D::queriesHitTriggers()) || !LayerMask(mask).Contains(c->gameObject()->layer))
        return -1.0f;
      hit = {c, p, n, fraction};
      return fraction;
    }
  } cb;
  cb.mask = mask;
  PhysicsWorld::world()->RayCast(&cb, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
  return cb.hit;
}

}  // namespace

// Casts skip Box2D's tree (the road's pieces are kept sorted along x); the answer must stay
// the tree's bit for bit while things are made, moved, switched off and destroyed: a road of
// many pieces, wide and narrow boxes, falling and kinematic bodies, a static body and a
// bodiless collider moved by hand, a body taken out of the simulation, a trigger.
TEST(PhysicsQueries, RaycastAgreesWithBox2DsTreeWhateverChanges) {
  FrameDriver d(0.02f);
  GameObject* road = GameObject::Create("Road");
  auto* edge = road->AddComponent<EdgeCollider2D>();
  edge->points.clear();
  for (int i = 0; i <= 80; ++i) edge->points.push_back({-40.0f + i, 0.6f * std::sin(0.7f * i) + 0.1f * (i % 3)});
  road->layer = 8;
  GameObject* slab = Ground(3.0f, 12.0f, "Slab");  // wider than the sorted pieces
  slab->transform().SetPosition({20.0f, 2.5f, 0.0f});
  GameObject* post = GameObject::Create("Post");
  post->transform().SetPosition({-5.3f, 2.0f, 0.0f});
  post->AddComponent<BoxCollider2D>()->size = {0.4f, 3.0f};
  GameObject* area = GameObject::Create("Area");
  area->transform().SetPosition({3.0f, 4.0f, 0.0f});
  area->AddComponent<BoxCollider2D>()->isTrigger = true;
  std::vector<GameObject*> balls;
  for (int i = 0; i < 8; ++i) balls.push_back(Ball({-12.0f + 3.1f * i, 6.0f + (i % 3)}, 0.3f + 0.1f * (i % 4)));
  GameObject* lift = Ball({-20.0f, 3.0f}, 0.8f, "Lift");
  lift->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* pillar = Ball({5.0f, 1.5f}, 0.5f, "Pillar");
  pillar->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  GameObject* sign = GameObject::Create("Sign");  // a collider without a body, moved around
  sign->AddComponent<CircleCollider2D>()->radius = 0.7f;

  GameObject* gate = Ball({-3.5f, 4.0f}, 0.4f, "Gate");  // static until it is let go
  gate->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  GameObject* crate = nullptr;

  const int masks[] = {LayerMask::Everything, 1 << 8, ~(1 << 8), LayerMask::DefaultRaycastLayers};
  std::set<std::string> met;
  auto compare = [&](glm::vec2 from, glm::vec2 dir, float length, int mask) {
    RaycastHit2D got = Physics2D::Raycast(from, dir, length, mask);
    TreeHit want = TreeCast(from, from + glm::normalize(dir) * std::min(length, 100000.0f), mask);
    ASSERT_EQ(got.collider, want.collider);
    if (!want.collider) return;
    met.insert(want.collider->gameObject()->name);
    EXPECT_EQ(got.point.x, want.point.x);
    EXPECT_EQ(got.point.y, want.point.y);
    EXPECT_EQ(got.normal.x, want.normal.x);
    EXPECT_EQ(got.normal.y, want.normal.y);
    EXPECT_EQ(got.fraction, want.fraction);
  };
  for (int frame = 0; frame < 150; ++frame) {
    float t = 0.02f * frame;
    lift->GetComponent<Rigidbody2D>()->MovePosition({-20.0f + 6.0f * std::sin(t), 3.0f});
    sign->transform().SetPosition({-2.0f + 4.0f * std::sin(1.3f * t), 2.0f, 0.0f});
    if (frame == 30) pillar->GetComponent<Rigidbody2D>()->SetPosition({6.5f, 1.2f});
    if (frame == 40) {
      gate->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
      gate->GetComponent<Rigidbody2D>()->SetVelocity({10.0f, 0.0f});  // out of where it stood
    }
    if (frame == 45) balls[2]->GetComponent<Rigidbody2D>()->SetSimulated(false);
    if (frame == 50) {
      crate = GameObject::Create("Crate");
      crate->transform().SetPosition({-8.7f, 3.0f, 0.0f});
      crate->AddComponent<BoxCollider2D>();
    }
    if (frame == 60) post->GetComponent<BoxCollider2D>()->SetEnabled(false);
    if (frame == 75) GameObject::Destroy(balls[5]);
    if (frame == 80) balls[3]->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    if (frame == 90) post->GetComponent<BoxCollider2D>()->SetEnabled(true);
    if (frame == 100) balls[2]->GetComponent<Rigidbody2D>()->SetSimulated(true);
    if (frame == 110) pillar->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    if (frame == 120) edge->points[40].y += 1.5f;  // the road rebuilt
    Physics2D::SetQueriesHitTriggers(frame % 4 == 0);
    d.Frame();
    for (int r = 0; r < 40; ++r) {
      // Mostly straight down, as the ride casts; some slanted, some far across (those go to
      // the tree itself), some starting inside a shape.
      glm::vec2 from{-30.0f + 1.537f * r + 0.013f * frame, 9.0f - 0.21f * (r % 7)}, dir{0.0f, -1.0f};
      float length = r % 5 == 0 ? Physics2D::kInfinity : 7.0f + 0.5f * (r % 9);
      if (r % 6 == 1) dir = {0.3f * ((r % 4) - 1.5f), -1.0f};
      if (r % 13 == 2) dir = {1.0f, -0.05f}, length = 70.0f;
      if (r % 11 == 3) from.y = 0.05f * (r % 5);
      SCOPED_TRACE(testing::Message() << "frame " << frame << " ray " << r);
      compare(from, dir, length, masks[(r + frame) % 4]);
    }
    // And straight down onto everything that was made, at wherever it is now.
    for (GameObject* g : std::vector<GameObject*>{post, area, lift, pillar, sign, gate, crate, balls[2], balls[3]}) {
      if (!g) continue;
      glm::vec3 p = g->transform().position();
      SCOPED_TRACE(testing::Message() << "frame " << frame << " onto " << g->name);
      compare({p.x + 0.05f, 12.0f}, {0.0f, -1.0f}, 20.0f, LayerMask::Everything);
    }
  }
  Physics2D::SetQueriesHitTriggers(false);
  // The rays did meet every kind of thing.
  for (const char* name : {"Road", "Slab", "Post", "Area", "Ball", "Lift", "Pillar", "Sign", "Gate", "Crate"}) EXPECT_TRUE(met.count(name)) << name;
}
