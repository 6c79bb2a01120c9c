/*
 * Checks the 2D vector helpers: turning a vector, converting between angles and vectors, and
 * picking random points in a rectangle. Angles are in degrees, counter-clockwise from the x axis.
 * Results that pass through trigonometry are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "zenn/edge_helpers_vectors.h"

using namespace Zenn;

namespace {
void ExpectNear(const glm::vec2& a, const glm::vec2& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
}
}  // namespace

TEST(EdgeHelpersVectors, RotateTurnsCounterClockwise) {
  ExpectNear(EdgeHelpers::Rotate(glm::vec2(1, 0), 90), glm::vec2(0, 1));
  ExpectNear(EdgeHelpers::Rotate(glm::vec2(0, 2), 90), glm::vec2(-2, 0));
  // (1, 1) lies at 45 degrees with length 1.4142136, so turning it back by 45 puts that whole
  // length on x.
  ExpectNear(EdgeHelpers::Rotate(glm::vec2(1, 1), -45), glm::vec2(1.4142136f, 0));
  ExpectNear(EdgeHelpers::AngleToVector(180), glm::vec2(-1, 0));
}

TEST(EdgeHelpersVectors, ToAngleInEveryQuadrant) {
  struct Case {
    glm::vec2 v;
    float plain, stopNegatives;
  } cases[] = {
      {{1, 0}, 0, 0},       {{0, 1}, 90, 90},        {{-1, 0}, 180, 180},
      {{0, -1}, -90, 270},  {{1, -1}, -45, 315},     {{-1, 1}, 135, 135},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EdgeHelpers::ToAngle(c.v), c.plain, 1e-4f) << c.v.x << "," << c.v.y;
    // The flag adds 360 to negative angles only: -45 becomes 315, while 135 stays.
    EXPECT_NEAR(EdgeHelpers::ToAngle(c.v, true), c.stopNegatives, 1e-4f) << c.v.x << "," << c.v.y;
  }
  // z plays no part.
  EXPECT_NEAR(EdgeHelpers::ToAngle(glm::vec3(0, -1, 7), true), 270, 1e-4f);
  // Round trip through the angle.
  for (float a : {-170.0f, -30.0f, 10.0f, 100.0f, 179.0f})
    EXPECT_NEAR(EdgeHelpers::ToAngle(EdgeHelpers::AngleToVector(a)), a, 1e-3f);
}

TEST(EdgeHelpersVectors, RandomPointFillsTheRectangle) {
  platform::Random::InitState(11);
  platform::Rect r{-2, 10, 4, 1};  // x -2..2, y 10..11
  // The limits start inverted, so the first point replaces both.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 500; ++i) {
    glm::vec2 p = EdgeHelpers::RandomPoint(r);
    ASSERT_TRUE(r.Contains(p)) << p.x << "," << p.y;
    lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  // Spread over the whole rectangle, not just around its corner or centre.
  EXPECT_LT(lo.x, -1.8f);
  // The outer 0.2 of a width of 4 is a twentieth, which 500 even draws practically cannot miss.
  EXPECT_GT(hi.x, 1.8f);
  EXPECT_LT(lo.y, 10.1f);
  EXPECT_GT(hi.y, 10.9f);
}
