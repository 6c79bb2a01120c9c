// Camera shake: offsets while shaking, none seen by game code, rest after the fade-out.
#include <gtest/gtest.h>

#include "platform/services/camera_shake.h"
#include "support/frame_driver.h"

using namespace platform;
using testing_support::FrameDriver;
using testing_support::UpdateProbe;

// Shakes a rig while frames run and compares what game code sees in Update with what the Render
// hook sees: the offset must exist only for drawing. The other tests step one shake instance by
// hand through its fade, and let a component move the rig under a running shake to check that just
// the shake is taken away.
TEST(CameraShake, ShakesThenReturnsToRestAndGameCodeNeverSeesIt) {
  FrameDriver d(1.0f / 60.0f);
  Random::InitState(3);
  GameObject* rig = GameObject::Create("Camera Rig");
  const glm::vec3 rest(-16.0f, 19.4f, -28.6f);
  rig->transform().SetLocalPosition(rest);
  rig->transform().SetLocalEulerAngles({30, 0, 0});
  const glm::quat restRot = rig->transform().localRotation();
  auto* probe = rig->AddComponent<UpdateProbe>();
  auto* shaker = rig->AddComponent<CameraShaker>();
  EXPECT_EQ(CameraShaker::instance(), shaker);
  int shakenFrames = 0, framesSeenMoved = 0;
  float biggest = 0.0f;
  probe->onUpdate = [&] {
    // The exact comparison also counts a rounding error left behind by removing the offset.
    if (rig->transform().localPosition() != rest) ++framesSeenMoved;
  };
  int hook = Engine::AddHook(Engine::Hook::Render, [&] {
    float off = glm::distance(rig->transform().localPosition(), rest);
    biggest = std::max(biggest, off);
    if (off > 0.0f) ++shakenFrames;
  });
  shaker->ShakeOnce(5.0f, 3.0f, 0.2f, 1.0f);
  shaker->ShakeOnce(1.0f, 10.0f, 0.0f, 0.3f);
  EXPECT_EQ(shaker->activeShakes(), 2);
  // At 0.6 s the second shake (0.0 + 0.3 s) has ended, while the first lasts 0.2 + 1.0 = 1.2 s,
  // about 72 frames.
  d.RunSeconds(0.6f);
  EXPECT_EQ(shaker->activeShakes(), 1);  // the short one is over
  d.RunSeconds(0.8f);
  EXPECT_EQ(shaker->activeShakes(), 0);
  // The hook's lambda refers to locals of this test, so it is removed before they go out of scope.
  Engine::RemoveHook(hook);
  EXPECT_GT(shakenFrames, 60);
  EXPECT_GT(biggest, 0.05f);
  EXPECT_LT(biggest, 5.0f * 0.15f * 0.9f);  // at most half the magnitude times the influence, per axis
  EXPECT_EQ(framesSeenMoved, 0);
  EXPECT_EQ(rig->transform().localPosition(), rest);
  glm::quat q = rig->transform().localRotation();
  // q and -q are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(q, restRot)), 1.0f, 1e-6f);
}

TEST(CameraShake, FadesInBeforeFadingOut) {
  Random::InitState(5);
  CameraShakeInstance s(2.0f, 5.0f, 0.5f, 0.5f);
  float last = 0.0f;
  for (int i = 0; i < 25; ++i) {
    s.UpdateShake(0.02f);
    EXPECT_GE(s.currentFade(), last);
    last = s.currentFade();
  }
  EXPECT_NEAR(s.currentFade(), 1.0f, 1e-5f);
  // 24 steps make 0.48 s of the 0.5 s fade-out, so the shake is not yet finished; the 0.05 s step
  // then passes the end with room for rounding.
  for (int i = 0; i < 24; ++i) {
    s.UpdateShake(0.02f);
    EXPECT_LT(s.currentFade(), last);
    last = s.currentFade();
  }
  EXPECT_FALSE(s.finished());
  s.UpdateShake(0.05f);
  EXPECT_TRUE(s.finished());
  EXPECT_EQ(s.UpdateShake(0.02f), glm::vec3(0.0f));
}

TEST(CameraShake, RigMovedByGameCodeKeepsItsMove) {
  FrameDriver d(1.0f / 60.0f);
  GameObject* rig = GameObject::Create("Camera Rig");
  auto* shaker = rig->AddComponent<CameraShaker>();
  shaker->ShakeOnce(3.0f, 4.0f, 0.0f, 2.0f);
  // Following the rider in the fixed step moves the rig every step; the shake rides on top.
  struct Follow : Component {
    void FixedUpdate() override { transform().Translate({0.1f, 0.0f, 0.0f}); }
  };
  rig->AddComponent<Follow>();
  d.RunSeconds(1.0f);
  int steps = static_cast<int>(std::lround(Time::fixedTime() / 0.02f));
  d.RunSeconds(1.5f);
  // Steps are counted from the fixed clock; rounding absorbs float error in the quotient. 2.5 s is
  // about 125 steps, so x ends near 12.5.
  steps = static_cast<int>(std::lround(Time::fixedTime() / 0.02f));
  EXPECT_EQ(shaker->activeShakes(), 0);
  EXPECT_NEAR(rig->transform().localPosition().x, 0.1f * steps, 1e-3f);
  EXPECT_NEAR(rig->transform().localPosition().y, 0.0f, 1e-6f);
}
