// Colliders: concave outlines, chain roads, compound bodies, layers and the collision matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "physics_helpers.h"
#include "support/frame_driver.h"

using namespace platform;
using namespace physics_test;
using testing_support::FrameDriver;

namespace {

// Even-odd test: a ray runs from p towards +x and each edge it crosses flips the result, so
// winding does not matter. An empty polygon gives false, as the loop body never runs.
bool InsidePolygon(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto &a = poly[i], &b = poly[j];
    // Only edges with ends on different sides of p.y count. That skips horizontal ones, so b.y -
    // a.y is never zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Alternates outer and inner radius in steps of pi / points, counterclockwise. Star(7, 3, 1) has
// 14 vertices, and the seven inner ones are reflex, so it must be split.
std::vector<glm::vec2> Star(int points, float outer, float inner) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < 2 * points; ++i) {
    float a = 3.14159265f * i / points;
    float r = i % 2 ? inner : outer;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

// A road profile closed 50 units below, as section templates build their road bodies.
std::vector<glm::vec2> RoadBody(int n) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < n; ++i) {
    float x = i * 0.25f;
    v.push_back({x, 1.5f * std::sin(x * 0.3f) + 0.4f * std::sin(x * 1.7f)});
  }
  // The lower right corner goes in while back() is still the last road point; adding the lower
  // left after it closes the loop without crossing.
  v.push_back({v.back().x, v.back().y - 50.0f});
  v.push_back({v.front().x, v.front().y - 50.0f});
  return v;
}

}  // namespace

// Checks the pieces by size and convexity, by total area and by random points. Area alone would
// miss a gap offset by an equal overlap, which the points catch.
TEST(PolygonDecomposition, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> outline;
  };
  std::vector<glm::vec2> comb;
  for (int i = 0; i < 6; ++i) {
    comb.push_back({i * 2.0f, 0.0f});
    comb.push_back({i * 2.0f, 3.0f});
    comb.push_back({i * 2.0f + 1.0f, 3.0f});
    comb.push_back({i * 2.0f + 1.0f, 0.5f});
  }
  comb.push_back({12.0f, 0.5f});
  comb.push_back({12.0f, -1.0f});
  comb.push_back({0.0f, -1.0f});
  std::vector<glm::vec2> lShapeClockwise{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  std::vector<Case> cases{
      {"convex square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"L, clockwise", lShapeClockwise},
      {"star", Star(7, 3.0f, 1.0f)},
      {"comb", comb},
      {"road body, 402 points", RoadBody(400)},
      {"with repeats and a straight run", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 0}}},
  };
  for (auto& c : cases) {
    bool ok = false;
    auto pieces = PolygonDecomposition::Decompose(c.outline, 8, &ok);
    EXPECT_TRUE(ok) << c.name;
    float area = 0.0f;
    for (auto& p : pieces) {
      EXPECT_LE(p.size(), 8u) << c.name;
      EXPECT_TRUE(PolygonDecomposition::IsConvex(p)) << c.name;
      // The sum is signed but the expected value is not, so pieces must have positive area even
      // when the outline was given clockwise.
      area += PolygonDecomposition::SignedArea(p);
    }
    float expected = std::abs(PolygonDecomposition::SignedArea(c.outline));
    EXPECT_NEAR(area, expected, 1e-3f * expected) << c.name;
    // Every sample inside the outline is in exactly one piece (no gaps, no overlaps).
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto& v : c.outline) lo = glm::min(lo, v), hi = glm::max(hi, v);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(lo.x, hi.x), uy(lo.y, hi.y);
    int mismatches = 0;
    for (int s = 0; s < 2000; ++s) {
      glm::vec2 p(ux(rng), uy(rng));
      int in = 0;
      for (auto& piece : pieces) in += InsidePolygon(piece, p);
      if (in != (InsidePolygon(c.outline, p) ? 1 : 0)) ++mismatches;
    }
    EXPECT_LE(mismatches, 2) << c.name;  // samples that land on a shared edge may count twice
  }
  // Degenerate outlines are reported, not turned into shapes.
  bool ok = true;
  // Three points on one line enclose no area. ok starts out true, so the false below must have
  // been written by Decompose.
  EXPECT_TRUE(PolygonDecomposition::Decompose({{0, 0}, {1, 1}, {2, 2}}, 8, &ok).empty());
  EXPECT_FALSE(ok);
}

TEST(PhysicsColliders, BallSettlesInsideAConcavePolygon) {
  FrameDriver d(0.02f);
  GameObject* cup = GameObject::Create("Cup");
  cup->AddComponent<PolygonCollider2D>()->points = {{-3, 0}, {3, 0}, {3, 4}, {2, 4}, {2, 1}, {-2, 1}, {-2, 4}, {-3, 4}};
  GameObject* ball = Ball({0.0f, 6.0f});
  d.Frames(150);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->position().y, 1.5f, 0.03f);  // on the inner floor, not on a hull over the cup
  EXPECT_NEAR(rb->position().x, 0.0f, 0.05f);
  // The outline can change at run time (a bigger trailer).
  cup->GetComponent<PolygonCollider2D>()->points = {{-3, 0}, {3, 0}, {3, 4}, {2, 4}, {2, 2}, {-2, 2}, {-2, 4}, {-3, 4}};
  // The inner floor is now at y = 2, so the resting ball is suddenly buried and has to be pushed
  // out to 2 + 0.5 = 2.5.
  d.Frames(60);
  EXPECT_NEAR(rb->position().y, 2.5f, 0.03f);
}

// The road is a flat chain of 401 points from x = -10 to 90, which puts a joint every 0.25 units
// where a body could hop or snag.
TEST(PhysicsColliders, ChainRoadCarriesBallsAndBoxesOverSeams) {
  struct Case {
    const char* name;
    bool box;
    float friction;
    bool oneSided;
  };
  for (const Case& c : {Case{"rolling ball", false, 0.6f, false}, Case{"sliding box", true, 0.0f, false},
                        Case{"sliding box, one-sided road", true, 0.0f, true}}) {
    FrameDriver d(0.02f);
    GameObject* road = GameObject::Create("Road");
    auto* edge = road->AddComponent<EdgeCollider2D>();
    edge->points.clear();
    for (int i = 0; i <= 400; ++i) edge->points.push_back({-10.0f + i * 0.25f, 0.0f});
    edge->friction = c.friction;
    edge->oneSided = c.oneSided;
    GameObject* g = GameObject::Create(c.name);
    // Starts just touching the road, at half the box's side or the ball's radius, so no landing
    // disturbs the vertical speed check.
    g->transform().SetPosition({-8.0f, c.box ? 0.25f : 0.5f, 0.0f});
    auto* rb = g->AddComponent<Rigidbody2D>();
    if (c.box) {
      auto* b = g->AddComponent<BoxCollider2D>();
      b->size = {0.5f, 0.5f};
      b->friction = 0.0f;
    } else {
      g->AddComponent<CircleCollider2D>()->radius = 0.5f;
    }
    rb->SetVelocity({6.0f, 0.0f});
    // Matches spin to speed so the ball rolls without slipping: -6 / 0.5 = -12 rad/s, about -688
    // degrees per second, negative because rolling towards +x is clockwise.
    if (!c.box) rb->SetAngularVelocity(-6.0f / 0.5f * 57.29578f);
    d.Frame();
    float maxUp = 0.0f, minVx = 100.0f;
    for (int i = 0; i < 200; ++i) {
      d.Frame();
      maxUp = std::max(maxUp, std::abs(rb->velocity().y));
      minVx = std::min(minVx, rb->velocity().x);
    }
    EXPECT_LT(maxUp, 0.05f) << c.name;        // no hops at the joints
    EXPECT_GT(minVx, 5.5f) << c.name;         // nothing caught on a seam
    // 201 frames of 0.02 s at 6 units/s cover about 24 units, from -8 to roughly 16.
    EXPECT_GT(rb->position().x, 15.0f) << c.name;
  }
}

// With the points running left to right, the upper side is the solid one. The ball passes through
// on its way up and ends resting one radius, 0.25, above the road.
TEST(PhysicsColliders, OneSidedRoadLetsThingsUpFromBelow) {
  FrameDriver d(0.02f);
  GameObject* road = GameObject::Create("Road");
  auto* edge = road->AddComponent<EdgeCollider2D>();
  edge->points = {{-5, 0}, {0, 0}, {5, 0}};
  edge->oneSided = true;
  GameObject* ball = Ball({0.0f, -2.0f}, 0.25f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({0.0f, 9.0f});
  d.Frames(100);
  EXPECT_NEAR(rb->position().y, 0.25f, 0.03f);  // came up through it, then landed on it
}

TEST(PhysicsColliders, ChildCollidersBelongToTheBodyAndScaleWithTheirObjects) {
  FrameDriver d(0.02f);
  Ground(0.0f);
  GameObject* cart = GameObject::Create("Cart");
  cart->transform().SetPosition({0.0f, 3.0f, 0.0f});
  auto* rb = cart->AddComponent<Rigidbody2D>();
  GameObject* wheelL = GameObject::Create("WheelL", &cart->transform());
  wheelL->transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
  wheelL->AddComponent<CircleCollider2D>()->radius = 0.25f;
  GameObject* wheelR = GameObject::Create("WheelR", &cart->transform());
  wheelR->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  wheelR->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  wheelR->AddComponent<CircleCollider2D>()->radius = 0.25f;  // 0.5 after scaling
  d.Frame();
  EXPECT_EQ(wheelL->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(Physics2D::bodyCount(), 2);  // one cart body, one ground
  d.Frames(150);
  // Resting on both wheels: the bigger one lifts its side.
  EXPECT_NEAR(Physics2D::Raycast({1.0f, 5.0f}, {0, -1}).point.y, 1.0f, 0.05f);
  // The wheel centres rest at heights 0.25 and 0.5, 2 units apart along the cart, so it tilts by
  // about asin(0.25 / 2) = 7.2 degrees.
  EXPECT_GT(rb->rotation(), 5.0f);
  EXPECT_LT(rb->rotation(), 20.0f);
}

TEST(PhysicsLayers, ContentNamesTheGameLayers) {
  LogCapture log;
  ASSERT_TRUE(PhysicsLayers::LoadFromContent());
  EXPECT_FALSE(log.Contains("Error"));
  for (const char* n : {"Default", "Road", "Bike", "Rider", "Trailer", "Pizza", "SafeForPizza", "Traffic", "Obstacle",
                        "Customer", "Ragdoll", "Debris", "Trigger"})
    EXPECT_GE(LayerMask::NameToLayer(n), 0) << n;
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  int road = LayerMask::NameToLayer("Road"), bike = LayerMask::NameToLayer("Bike");
  EXPECT_EQ(LayerMask::GetMask("Road", "Bike"), (1 << road) | (1 << bike));
  EXPECT_EQ(LayerMask::LayerToName(road), "Road");
  // The pizza dies on the road and on the bike, so it must be able to touch them.
  int pizza = LayerMask::NameToLayer("Pizza");
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(pizza, road));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(pizza, bike));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer("Debris"), bike));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(bike, LayerMask::NameToLayer("Trailer")));
}

// Five entries are bad: id 40 is out of range, id 9 has no name, id 10 repeats "Road", one pair
// names an unknown layer and one entry is not a pair. Load returns false but still applies the
// good ones: 8, 11 and their pair.
TEST(PhysicsLayers, BadEntriesAreReportedAndSkipped) {
  LogCapture log;
  auto cfg = nlohmann::json::parse(R"({
    "layers": [ {"id": 8, "name": "Road"}, {"id": 40, "name": "TooHigh"}, {"id": 9}, {"id": 10, "name": "Road"},
                {"id": 11, "name": "Wall"} ],
    "ignore": [ ["Road", "Wall"], ["Road", "Nowhere"], "Road" ]
  })");
  EXPECT_FALSE(PhysicsLayers::Load(cfg, "test layers"));
  EXPECT_EQ(log.Count("Error - test layers"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Road"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Wall"), 11);
  EXPECT_EQ(LayerMask::NameToLayer("TooHigh"), -1);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 11));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(PhysicsLayers::Load(nlohmann::json::array(), "test layers"));
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  // Layer names and the matrix are shared by the whole process, so the game's own set is loaded
  // again for later tests.
  PhysicsLayers::LoadFromContent();
}

// Layers 20 and 21 ignore each other, so one ball falls through the ground while the one on 22
// lands on it.
TEST(PhysicsLayers, MatrixStopsCollisionsAndLayerChangesApplyAtOnce) {
  FrameDriver d(0.02f);
  Physics2D::IgnoreLayerCollision(20, 21);
  GameObject* ground = Ground(0.0f);
  ground->layer = 21;
  GameObject* through = Ball({-2.0f, 1.0f});
  through->layer = 20;
  GameObject* lands = Ball({2.0f, 1.0f});
  lands->layer = 22;
  d.Frames(50);
  EXPECT_LT(through->GetComponent<Rigidbody2D>()->position().y, -1.0f);
  EXPECT_NEAR(lands->GetComponent<Rigidbody2D>()->position().y, 0.5f, 0.03f);
  // Moving the resting ball onto an ignored layer drops it (a smashed prop turns to debris).
  lands->layer = 20;
  // The ball was already resting on the ground, so the change must end an existing contact, not
  // just prevent new ones.
  d.Frames(30);
  EXPECT_LT(lands->GetComponent<Rigidbody2D>()->position().y, 0.0f);
  Physics2D::IgnoreLayerCollision(20, 21, false);
  PhysicsLayers::LoadFromContent();
}
