// Rigid bodies: gravity, degrees at the interface, kinematic moves, teleports, drawing
// between steps, and bodies leaving the world with their objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_helpers.h"
#include "support/frame_driver.h"

using namespace platform;
using namespace physics_test;
using testing_support::FrameDriver;

namespace {

// Box2D integrates velocity first, then position (semi-implicit Euler).
float FallAfter(int steps, float dt, float g = -9.81f) { return g * dt * dt * steps * (steps + 1) / 2.0f; }

class PhysicsBody : public ::testing::Test {
 protected:
  FrameDriver d{0.02f};  // one physics step per frame
};

}  // namespace

TEST_F(PhysicsBody, FallsUnderGravityAsIntegrated) {
  EXPECT_FLOAT_EQ(Physics2D::gravity().y, -9.81f);
  GameObject* g = GameObject::Create("Falling");
  g->transform().SetPosition({0.0f, 10.0f, 0.0f});
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetAngularDrag(0.0f);
  for (int n : {1, 10, 50}) {
    while (Physics2D::stepCount() < n) d.Frame();
    EXPECT_NEAR(rb->position().y, 10.0f + FallAfter(n, 0.02f), 1e-3f) << n << " steps";
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f * n, 1e-3f);
    // Frames of exactly one step draw the previous step (interpolation at the step's start).
    EXPECT_NEAR(g->transform().position().y, 10.0f + FallAfter(n - 1, 0.02f), 1e-3f);
  }
}

TEST_F(PhysicsBody, GravityScaleAndDragApply) {
  GameObject* a = GameObject::Create("Light");
  auto* ra = a->AddComponent<Rigidbody2D>();
  ra->SetGravityScale(0.0f);
  ra->SetVelocity({2.0f, 0.0f});
  GameObject* b = GameObject::Create("Dragged");
  auto* rb = b->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetLinearDrag(2.0f);
  rb->SetVelocity({2.0f, 0.0f});
  d.Frames(50);
  EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-5f);
  EXPECT_NEAR(ra->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(ra->position().y, 0.0f, 1e-6f);
  EXPECT_LT(rb->velocity().x, 0.4f);  // 2 / (1 + 2·0.02)^50 ≈ 0.28
  EXPECT_GT(rb->velocity().x, 0.1f);
}

TEST_F(PhysicsBody, AngularVelocityReadsInDegreesPerSecond) {
  GameObject* g = GameObject::Create("Spinner");
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetAngularDrag(0.0f);
  rb->SetInterpolation(RigidbodyInterpolation2D::None);
  rb->SetAngularVelocity(-90.0f);
  d.Frame();
  EXPECT_NEAR(rb->angularVelocity(), -90.0f, 1e-3f);
  d.Frames(49);  // one second in all
  EXPECT_NEAR(rb->rotation(), -90.0f, 0.01f);
  EXPECT_NEAR(g->transform().eulerAngles().z, 270.0f, 0.01f);
  rb->SetRotation(30.0f);
  EXPECT_NEAR(g->transform().eulerAngles().z, 30.0f, 1e-3f);
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
}

TEST_F(PhysicsBody, KinematicMoveArrivesAtTheNextStepAndPushes) {
  GameObject* k = GameObject::Create("Mover");
  auto* rb = k->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  k->AddComponent<BoxCollider2D>();
  d.Frame();
  rb->MovePosition({1.0f, 2.0f});
  rb->MoveRotation(45.0f);
  EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f);  // not before the step
  d.Frame();
  EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 45.0f, 1e-3f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 1e-6f);  // a move leaves no drift behind
  d.Frame();
  EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);

  // A dynamic box in the way is shoved, not tunnelled through.
  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition({2.2f, 2.0f, 0.0f});
  auto* brb = box->AddComponent<Rigidbody2D>();
  brb->SetGravityScale(0.0f);
  box->AddComponent<BoxCollider2D>();
  rb->MoveRotation(0.0f);
  d.Frame();
  for (int i = 1; i <= 10; ++i) {
    rb->MovePosition({1.0f + 0.1f * i, 2.0f});
    d.Frame();
  }
  EXPECT_GT(brb->position().x, 2.9f);
}

TEST_F(PhysicsBody, AKinematicMoveToWhereTheBodyIsLetsItAndWhatHangsOnItSleep) {
  // A hook held where it is, every step, with a box hanging from it: both fall asleep; a
  // real move wakes them again.
  GameObject* k = GameObject::Create("Hook");
  auto* hook = k->AddComponent<Rigidbody2D>();
  hook->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition({0.0f, -1.0f, 0.0f});
  auto* hanging = box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
  auto* hinge = box->AddComponent<HingeJoint2D>();
  hinge->connectedBody = hook;
  hinge->anchor = {0.0f, 1.0f};
  for (int i = 0; i < 100; ++i) {
    hook->MovePosition(hook->position());
    d.Frame();
  }
  EXPECT_FALSE(hook->IsAwake());
  EXPECT_FALSE(hanging->IsAwake());
  hook->MovePosition(hook->position() + glm::vec2(0.5f, 0.0f));
  d.Frame();
  EXPECT_TRUE(hook->IsAwake());
  EXPECT_TRUE(hanging->IsAwake());
  EXPECT_NEAR(hook->position().x, 0.5f, 1e-5f);
}

TEST_F(PhysicsBody, SwitchesFromKinematicToDynamic) {
  GameObject* g = GameObject::Create("Logo");
  g->transform().SetPosition({0.0f, 5.0f, 0.0f});
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetIsKinematic(true);
  g->AddComponent<BoxCollider2D>();
  d.Frames(10);
  EXPECT_FLOAT_EQ(rb->position().y, 5.0f);
  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
  d.Frames(10);
  EXPECT_NEAR(rb->position().y, 5.0f + FallAfter(10, 0.02f), 1e-3f);
  EXPECT_NEAR(rb->mass(), 1.0f, 1e-5f);
}

TEST_F(PhysicsBody, MassIsChosenOrFollowsDensity) {
  GameObject* g = GameObject::Create("Heavy");
  auto* rb = g->AddComponent<Rigidbody2D>();
  g->AddComponent<BoxCollider2D>()->size = {2.0f, 1.0f};
  rb->SetMass(3.0f);
  d.Frame();
  EXPECT_NEAR(rb->mass(), 3.0f, 1e-5f);
  EXPECT_NEAR(rb->inertia(), 3.0f * (4.0f + 1.0f) / 12.0f, 1e-4f);
  rb->SetUseAutoMass(true);
  g->GetComponent<BoxCollider2D>()->density = 2.0f;
  d.Frame();
  EXPECT_NEAR(rb->mass(), 4.0f, 1e-4f);  // area 2 × density 2
  // Force and impulse: F = m a.
  rb->SetGravityScale(0.0f);
  rb->SetVelocity({0.0f, 0.0f});
  rb->AddForce({8.0f, 0.0f});
  d.Frame();
  EXPECT_NEAR(rb->velocity().x, 8.0f / 4.0f * 0.02f, 1e-5f);
  rb->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 0.04f + 1.0f, 1e-5f);
}

TEST_F(PhysicsBody, TransformSetByGameCodeTeleportsTheBody) {
  GameObject* g = GameObject::Create("Teleported");
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetVelocity({1.0f, 0.0f});
  d.Frames(5);
  auto* probe = g->AddComponent<testing_support::UpdateProbe>();
  probe->onUpdate = [g] {
    g->transform().SetPosition({10.0f, -3.0f, 0.0f});
    g->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  };
  d.Frame();
  probe->onUpdate = nullptr;
  d.Frame();
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);  // jumped, then one step at 1 unit/s
  EXPECT_NEAR(rb->position().y, -3.0f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);  // velocity kept

  // Moving a parent carries the body along too (sections are placed after being made).
  GameObject* root = GameObject::Create("Section");
  GameObject* prop = GameObject::Create("Prop", &root->transform());
  auto* prb = prop->AddComponent<Rigidbody2D>();
  prb->SetGravityScale(0.0f);
  d.Frame();
  root->transform().SetPosition({100.0f, 0.0f, 0.0f});
  d.Frame();
  EXPECT_NEAR(prb->position().x, 100.0f, 1e-4f);
}

TEST(PhysicsInterpolation, DrawnPoseLiesBetweenStepsWhileRulesSeeTheStep) {
  FrameDriver d(1.0f / 60.0f);
  GameObject* g = GameObject::Create("Glider");
  g->transform().SetPosition({0.0f, 0.0f, 2.0f});
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetVelocity({3.0f, 0.0f});
  std::vector<float> seenInFixed;
  struct FixedProbe : Component {
    std::function<void()> fn;
    void FixedUpdate() override { fn(); }
  };
  auto* fp = g->AddComponent<FixedProbe>();
  fp->fn = [&] { seenInFixed.push_back(g->transform().position().x - rb->position().x); };
  bool sawBetween = false;
  for (int f = 0; f < 30; ++f) {
    d.Frame();
    int k = Physics2D::stepCount();
    float alpha = Time::fixedStepAlpha();
    float step = 3.0f * 0.02f;
    // Rules: the stepped value. Drawing: between the last two steps.
    EXPECT_NEAR(rb->position().x, step * k, 1e-4f) << "frame " << f;
    if (k >= 1) {
      EXPECT_NEAR(g->transform().position().x, step * (k - 1 + alpha), 1e-4f) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(g->transform().position().z, 2.0f);
    if (alpha > 0.05f && alpha < 0.95f) sawBetween = true;
  }
  EXPECT_TRUE(sawBetween);
  // Inside the fixed step the Transform holds the stepped pose.
  ASSERT_FALSE(seenInFixed.empty());
  for (float diff : seenInFixed) EXPECT_NEAR(diff, 0.0f, 1e-5f);

  // Without interpolation the Transform shows the last step.
  rb->SetInterpolation(RigidbodyInterpolation2D::None);
  d.Frame();
  EXPECT_NEAR(g->transform().position().x, rb->position().x, 1e-5f);
}

namespace {

// Where a falling ball's Transform stands, against its body, when game code looks.
struct PoseWatch : Component {
  std::vector<std::string>* log = nullptr;
  std::string Off() const {
    glm::vec2 t(transform().position()), b = GetComponent<Rigidbody2D>()->position();
    return t == b ? "at the step" : "elsewhere";
  }
  void FixedUpdate() override { log->push_back("fixed " + Off()); }
  void OnCollisionEnter2D(const Collision2D&) override { log->push_back("contact " + Off()); }
};

Routine WatchAfterSteps(PoseWatch* w, int n) {
  for (int i = 0; i < n; ++i) {
    co_await NextFixedStep{};
    w->log->push_back("routine " + w->Off());
  }
}

}  // namespace

// The step's poses reach the transforms late (when nothing looks before the frame's drawn
// poses replace them, never); whatever does run between sees them: contact handlers,
// routines waiting for the step, and the next step's updates in a frame of two steps.
TEST(PhysicsInterpolation, WhatRunsAfterAStepSeesTheStep) {
  struct Case {
    const char* name;
    float dt;
    bool routine;
  };
  for (const Case& c : {Case{"one step a frame", 0.02f, false}, Case{"two steps in some frames", 0.035f, false},
                        Case{"a routine waits for the step", 1.0f / 60.0f, true}}) {
    SCOPED_TRACE(c.name);
    FrameDriver d(c.dt);
    Ground(0.0f);
    GameObject* ball = Ball({0.0f, 0.6f}, 0.5f);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0.3f, -2.0f});
    std::vector<std::string> log;
    auto* w = ball->AddComponent<PoseWatch>();
    w->log = &log;
    if (c.routine) RoutineScheduler::Start(ball, WatchAfterSteps(w, 20));
    d.Frames(30);
    // The drawn pose is between steps again after the frame.
    EXPECT_NE(glm::vec2(ball->transform().position()), ball->GetComponent<Rigidbody2D>()->position());
    int contacts = 0, routines = 0;
    for (const std::string& line : log) {
      EXPECT_NE(line.find("at the step"), std::string::npos) << line;
      contacts += line.rfind("contact", 0) == 0;
      routines += line.rfind("routine", 0) == 0;
    }
    EXPECT_GE(contacts, 1);
    EXPECT_EQ(routines, c.routine ? 20 : 0);
  }
}

TEST_F(PhysicsBody, LeavesTheWorldWithItsObjectAndComesBack) {
  GameObject* ball = Ball({0.0f, 3.0f});
  Ground(0.0f);
  d.Frame();
  EXPECT_EQ(Physics2D::bodyCount(), 2);  // the ball, and the ground's own static body
  ball->SetActive(false);
  d.Frame();
  EXPECT_EQ(Physics2D::bodyCount(), 1);
  ball->SetActive(true);
  d.Frames(100);
  EXPECT_EQ(Physics2D::bodyCount(), 2);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);  // landed on the ground

  // A disabled collider no longer holds the ball up.
  ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
  d.Frames(20);
  EXPECT_LT(rb->position().y, 0.0f);
  ball->GetComponent<CircleCollider2D>()->SetEnabled(true);
  rb->SetPosition({20.0f, 5.0f});

  // Removing the body leaves its collider behind as a static one, where it was.
  d.Frame();
  float y = ball->transform().position().y;
  GameObject::Destroy(rb);
  d.Frames(5);
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_NEAR(ball->transform().position().y, y, 0.05f);
  EXPECT_EQ(Physics2D::bodyCount(), 2);
  EXPECT_NE(Physics2D::OverlapPoint({20.0f, y}), nullptr);

  GameObject::Destroy(ball);
  d.Frame();
  EXPECT_EQ(Physics2D::bodyCount(), 1);
}

TEST(PhysicsScenes, EachSceneGetsAFreshWorldAndSurvivorsAreRebuilt) {
  FrameDriver d(0.02f);
  SceneManager::Register("PhysicsA", [] { Ball({0.0f, 0.0f}, 0.5f, "Temp"); });
  SceneManager::LoadSceneNow("PhysicsA");
  GameObject* keep = Ball({4.0f, 1.0f}, 0.5f, "Keeper");
  keep->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
  GameObject::DontDestroyOnLoad(keep);
  d.Frames(3);
  EXPECT_EQ(Physics2D::bodyCount(), 2);
  int steps = Physics2D::stepCount();
  EXPECT_GE(steps, 3);
  SceneManager::LoadSceneNow("Test");
  EXPECT_EQ(Physics2D::stepCount(), 0);
  d.Frame();
  EXPECT_EQ(Physics2D::bodyCount(), 1);
  EXPECT_NEAR(keep->GetComponent<Rigidbody2D>()->position().x, 4.0f, 1e-5f);
  EXPECT_NE(Physics2D::OverlapPoint({4.0f, 1.0f}), nullptr);
}
