// Hinges, springs and the point effector.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_helpers.h"
#include "support/frame_driver.h"

using namespace platform;
using namespace physics_test;
using testing_support::FrameDriver;

namespace {

GameObject* Plank(glm::vec2 at, const std::string& name = "Plank") {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(glm::vec3(at, 0.0f));
  g->AddComponent<Rigidbody2D>();
  g->AddComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
  return g;
}

}  // namespace

TEST(PhysicsJoints, HingeKeepsItsAnchorsTogether) {
  FrameDriver d(0.02f);
  // A pendulum on the world, and a second plank hinged to its end.
  GameObject* a = Plank({1.0f, 5.0f}, "A");
  auto* ha = a->AddComponent<HingeJoint2D>();
  ha->anchor = {-1.0f, 0.0f};
  GameObject* b = Plank({3.0f, 5.0f}, "B");
  auto* hb = b->AddComponent<HingeJoint2D>();
  hb->connectedBody = a->GetComponent<Rigidbody2D>();
  hb->anchor = {-1.0f, 0.0f};
  auto* ra = a->GetComponent<Rigidbody2D>();
  auto* rb = b->GetComponent<Rigidbody2D>();
  float worst = 0.0f, worstWorld = 0.0f;
  for (int i = 0; i < 150; ++i) {
    d.Frame();
    worstWorld = std::max(worstWorld, glm::distance(ra->GetRelativePoint({-1.0f, 0.0f}), glm::vec2(0.0f, 5.0f)));
    worst = std::max(worst, glm::distance(ra->GetRelativePoint({1.0f, 0.0f}), rb->GetRelativePoint({-1.0f, 0.0f})));
  }
  EXPECT_TRUE(ha->inWorld());
  EXPECT_NEAR(ha->connectedAnchor.x, 0.0f, 1e-5f);  // worked out from the anchor's start
  EXPECT_NEAR(ha->connectedAnchor.y, 5.0f, 1e-5f);
  EXPECT_LT(worstWorld, 0.02f);
  EXPECT_LT(worst, 0.02f);
  EXPECT_LT(ra->position().y, 4.5f);  // it did swing down

  // Removing the hinge lets the plank go at the next step.
  GameObject::Destroy(ha);
  d.Frames(30);
  EXPECT_FALSE(ha != nullptr && a->GetComponent<HingeJoint2D>());
  EXPECT_GT(glm::distance(ra->GetRelativePoint({-1.0f, 0.0f}), glm::vec2(0.0f, 5.0f)), 1.0f);
}

TEST(PhysicsJoints, HingeMotorAndLimits) {
  FrameDriver d(0.02f);
  Physics2D::SetGravity({0.0f, 0.0f});
  GameObject* wheel = Ball({0.0f, 0.0f});
  auto* rb = wheel->GetComponent<Rigidbody2D>();
  auto* h = wheel->AddComponent<HingeJoint2D>();
  h->useMotor = true;
  h->motor.motorSpeed = -360.0f;
  h->motor.maxMotorTorque = 1000.0f;
  d.Frames(20);
  EXPECT_NEAR(rb->angularVelocity(), -360.0f, 1.0f);
  EXPECT_NEAR(h->jointSpeed(), -360.0f, 1.0f);
  // Limits take hold while running.
  h->useMotor = false;
  h->useLimits = true;
  h->limits = {-30.0f, 30.0f};
  rb->SetAngularVelocity(0.0f);
  rb->SetRotation(0.0f);
  d.Frame();
  rb->SetAngularVelocity(500.0f);
  d.Frames(30);
  EXPECT_LE(h->jointAngle(), 31.0f);
  EXPECT_GE(h->jointAngle(), 25.0f);
  Physics2D::SetGravity({0.0f, Physics2D::kDefaultGravityY});
}

TEST(PhysicsJoints, SpringOscillatesAtItsFrequency) {
  FrameDriver d(0.02f);
  Physics2D::SetGravity({0.0f, 0.0f});
  GameObject* bob = Ball({0.0f, -4.0f}, 0.2f, "Bob");
  auto* rb = bob->GetComponent<Rigidbody2D>();
  rb->SetMass(3.0f);
  rb->SetAngularDrag(0.0f);
  auto* s = bob->AddComponent<SpringJoint2D>();
  s->autoConfigureDistance = false;
  s->distance = 3.0f;  // rest 3 below the world anchor at the origin; starts 1 further out
  s->connectedAnchor = {0.0f, 0.0f};
  s->autoConfigureConnectedAnchor = false;
  s->frequency = 1.0f;
  s->dampingRatio = 0.0f;
  std::vector<float> y;
  for (int i = 0; i < 100; ++i) {
    d.Frame();
    y.push_back(rb->position().y);
  }
  // Period 1 s (50 steps): passes rest a quarter and three quarters in, is on the far side
  // at half a period and back out after a full one. Box2D's implicit spring loses a little
  // amplitude each step, so the swing narrows slowly.
  int up = -1, down = -1;
  for (int i = 1; i < 50; ++i) {
    if (up < 0 && y[i - 1] < -3.0f && y[i] >= -3.0f) up = i;
    if (up >= 0 && down < 0 && y[i - 1] > -3.0f && y[i] <= -3.0f) down = i;
  }
  EXPECT_NEAR(up, 12, 2);
  EXPECT_NEAR(down, 37, 2);
  EXPECT_NEAR(y[24], -2.0f, 0.25f);
  EXPECT_LT(y[49], -3.5f);
  EXPECT_GT(y[49], -4.05f);
  // Damping settles it at its rest length.
  s->dampingRatio = 1.0f;
  d.Frames(150);
  EXPECT_NEAR(rb->position().y, -3.0f, 0.02f);
  // A disabled spring lets go.
  s->SetEnabled(false);
  EXPECT_FALSE(s->inWorld());
  rb->SetVelocity({0.0f, -1.0f});
  d.Frames(50);
  EXPECT_LT(rb->position().y, -3.8f);
  Physics2D::SetGravity({0.0f, Physics2D::kDefaultGravityY});
}

TEST(PhysicsJoints, JointToADestroyedBodyBreaksForGood) {
  FrameDriver d(0.02f);
  GameObject* hook = GameObject::Create("Hook");
  hook->transform().SetPosition({0.0f, 5.0f, 0.0f});
  auto* hookRb = hook->AddComponent<Rigidbody2D>();
  hookRb->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* trailer = Plank({1.0f, 5.0f}, "Trailer");
  auto* hinge = trailer->AddComponent<HingeJoint2D>();
  hinge->anchor = {-1.0f, 0.0f};
  hinge->connectedBody = hookRb;
  d.Frames(10);
  EXPECT_TRUE(hinge->inWorld());
  GameObject::Destroy(hook);
  d.Frames(60);
  EXPECT_FALSE(hinge->inWorld());
  EXPECT_LT(trailer->GetComponent<Rigidbody2D>()->position().y, 0.0f);  // fell, not pinned to the world
}

TEST(PhysicsEffector, PushesBodiesInsideOutwardAndNegativePulls) {
  for (float magnitude : {40.0f, -40.0f}) {
    FrameDriver d(0.02f);
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject* blast = GameObject::Create("Explosion");
    blast->transform().SetPosition({1.0f, 1.0f, 0.0f});
    auto* area = blast->AddComponent<CircleCollider2D>();
    area->radius = 3.0f;
    area->isTrigger = true;
    auto* fx = blast->AddComponent<PointEffector2D>();
    fx->forceMagnitude = magnitude;
    GameObject* right = Ball({3.0f, 1.0f}, 0.25f, "Right");
    GameObject* below = Ball({1.0f, -0.5f}, 0.25f, "Below");
    GameObject* far = Ball({10.0f, 1.0f}, 0.25f, "Far");
    d.Frames(5);
    glm::vec2 vr = right->GetComponent<Rigidbody2D>()->velocity();
    glm::vec2 vb = below->GetComponent<Rigidbody2D>()->velocity();
    float sign = magnitude > 0 ? 1.0f : -1.0f;
    EXPECT_GT(sign * vr.x, 0.5f) << magnitude;
    EXPECT_NEAR(vr.y, 0.0f, 1e-4f);
    EXPECT_LT(sign * vb.y, -0.5f) << magnitude;
    EXPECT_EQ(far->GetComponent<Rigidbody2D>()->velocity(), glm::vec2(0.0f));
    // Switched off, it stops pushing.
    fx->SetEnabled(false);
    glm::vec2 before = right->GetComponent<Rigidbody2D>()->velocity();
    d.Frames(3);
    EXPECT_NEAR(glm::distance(right->GetComponent<Rigidbody2D>()->velocity(), before), 0.0f, 1e-4f);
    Physics2D::SetGravity({0.0f, Physics2D::kDefaultGravityY});
  }
}
