/*
 * Places an object through a TransformPreset and reads placements back into it, in world space
 * under a rotated parent and in local space. Each test makes its own FrameDriver before any
 * objects. Vectors and angles are compared within 0.001, since rotations go through floating-point
 * maths.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/transform_preset.h"

using Zenn::TransformPreset;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(TransformPreset, CapturedGlobalPlacementComesBackUnderAParent) {
  testing_support::FrameDriver driver;
  auto* parent = platform::GameObject::Create("parent");
  parent->transform().SetLocalPosition({5, 0, 0});
  // The parent's 45 degrees and the child's 30 add up to the 75 expected in world space.
  parent->transform().SetLocalEulerAngles({0, 0, 45});
  auto* g = platform::GameObject::Create("Door", &parent->transform());
  g->transform().SetLocalPosition({1, 2, 3});
  g->transform().SetLocalEulerAngles({0, 0, 30});
  g->transform().SetLocalScale({2, 2, 1});
  auto* preset = g->AddComponent<TransformPreset>();

  preset->GetGlobal();
  glm::vec3 world = g->transform().position();
  ExpectNear(preset->position, world);
  EXPECT_NEAR(preset->eulerAngles.z, 75, 1e-3f);

  // Wipes the placement so that only SetGlobal can bring back the captured one.
  g->transform().SetLocalPosition({0, 0, 0});
  g->transform().SetLocalEulerAngles({0, 0, 0});
  g->transform().SetLocalScale({1, 1, 1});
  preset->SetGlobal();
  ExpectNear(g->transform().position(), world);
  EXPECT_NEAR(g->transform().eulerAngles().z, 75, 1e-3f);
  ExpectNear(g->transform().localScale(), {2, 2, 1});
}

TEST(TransformPreset, LocalPlacementAndItsLogLine) {
  testing_support::FrameDriver driver;
  auto* g = platform::GameObject::Create("Oven Door");
  auto* preset = g->AddComponent<TransformPreset>();
  preset->position = {1, 2, 3};
  preset->eulerAngles = {0, 0, 90};
  preset->localScale = {3, 3, 3};
  // Started after the setup, so the single line expected below comes from SetLocal.
  platform::LogCapture log;
  preset->SetLocal();
  ExpectNear(g->transform().localPosition(), {1, 2, 3});
  ExpectNear(g->transform().localEulerAngles(), {0, 0, 90});
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Setting preset for Oven Door");

  g->transform().SetLocalPosition({9, 9, 9});
  preset->GetLocal();
  ExpectNear(preset->position, {9, 9, 9});
}
