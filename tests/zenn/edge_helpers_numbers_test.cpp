/*
 * Checks the scalar and vector maths helpers: interpolation, sign, rounding to steps, choosing
 * among options, range tests, seeded random values and damped motion. Most tests are tables of
 * inputs and results, with boundary values and ties chosen to pin down which side they fall on.
 * Bad input is expected to give a defined result, in some cases with a log line, and only the
 * option pickers throw. The damping test needs a running frame clock and uses shared slots that
 * keep state between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <set>
#include <vector>

#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/edge_helpers_numbers.h"
#include "zenn/extension_methods_numbers.h"

using namespace Zenn;

TEST(EdgeHelpersNumbers, LerpTakesTheFractionFirstAndClampsIt) {
  struct Case {
    float i, a, b, lerp, unclamped;
  } cases[] = {
      {1.5f, 0, 10, 10, 15}, {-0.5f, 0, 10, 0, -5}, {0.25f, 0, 10, 2.5f, 2.5f}, {0.5f, 10, 0, 5, 5},
      {2.0f, -4, 4, 4, 12},
  };
  // Row one: 1.5 is clamped to 1 and gives 10, while unclamped it gives 0 + 1.5 * 10 = 15. In the
  // last row, -4 + 2 * 8 = 12.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(EdgeHelpers::Lerp(c.i, c.a, c.b), c.lerp) << c.i << " " << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(EdgeHelpers::LerpUnclamped(c.i, c.a, c.b), c.unclamped) << c.i << " " << c.a << " " << c.b;
  }
  // Colours clamp per channel, alpha included.
  glm::vec4 c = EdgeHelpers::Lerp(3.0f, glm::vec4(0, 0, 0, 0), glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(c, glm::vec4(1, 0.5f, 0.25f, 1));
  glm::vec3 v = EdgeHelpers::LerpUnclamped(2.0f, glm::vec3(0), glm::vec3(1, 2, 3));
  EXPECT_EQ(v, glm::vec3(2, 4, 6));
}

TEST(EdgeHelpersNumbers, InverseLerp) {
  // The range may run downwards: (5 - 10) / (0 - 10) = 0.5.
  EXPECT_FLOAT_EQ(EdgeHelpers::InverseLerp(5, 10, 0), 0.5f);
  EXPECT_FLOAT_EQ(EdgeHelpers::InverseLerp(15, 0, 10), 1.0f);
  EXPECT_FLOAT_EQ(EdgeHelpers::InverseLerp(-5, 0, 10), 0.0f);
  EXPECT_FLOAT_EQ(EdgeHelpers::InverseLerpUnclamped(15, 0.0f, 10.0f), 1.5f);
  EXPECT_FLOAT_EQ(EdgeHelpers::InverseLerpUnclamped(15.0f, 10.0f, 0.0f), -0.5f);
  // An empty range has no fraction: 0, not NaN.
  EXPECT_EQ(EdgeHelpers::InverseLerp(3, 2, 2), 0.0f);
  EXPECT_EQ(EdgeHelpers::InverseLerpUnclamped(3.0f, 2.0f, 2.0f), 0.0f);
}

TEST(EdgeHelpersNumbers, SignOfZeroIsZero) {
  EXPECT_EQ(EdgeHelpers::Sign(0.0f), 0.0f);
  // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign of the returned zero is not pinned here.
  EXPECT_EQ(EdgeHelpers::Sign(-0.0f), 0.0f);
  EXPECT_EQ(EdgeHelpers::Sign(-3.0f), -1.0f);
  // There is no tolerance around zero: the tiniest positive value still counts as positive.
  EXPECT_EQ(EdgeHelpers::Sign(1e-30f), 1.0f);
  EXPECT_EQ(EdgeHelpers::SignInt(0.0f), 0);
  EXPECT_EQ(EdgeHelpers::SignInt(-0.2f), -1);
}

TEST(EdgeHelpersNumbers, RoundingSendsHalvesToEvenAndHonoursTheStep) {
  struct Case {
    float value;
    int step;
    int expected;
  } toInt[] = {
      {2.5f, 1, 2},  {3.5f, 1, 4},   {-2.5f, 1, -2}, {-3.5f, 1, -4}, {0.5f, 1, 0},   {1.5f, 1, 2},
      {2.51f, 1, 3}, {7, 5, 5},      {12.5f, 5, 10}, {17.5f, 5, 20}, {13, 5, 15},    {-7, 5, -5},
  };
  // The halves rule applies to the number of steps, not to the value. 12.5 is 2.5 steps of 5,
  // which goes to 2 and gives 10; 17.5 is 3.5 steps, which goes to 4 and gives 20.
  for (const auto& c : toInt)
    EXPECT_EQ(EdgeHelpers::RoundToInt(c.value, c.step), c.expected) << c.value << " to " << c.step;

  EXPECT_FLOAT_EQ(EdgeHelpers::Round(2.5f), 2.0f);
  EXPECT_FLOAT_EQ(EdgeHelpers::Round(0.75f, 0.5f), 1.0f);  // 1.5 halves: even is 2, times 0.5
  EXPECT_FLOAT_EQ(EdgeHelpers::Round(0.25f, 0.5f), 0.0f);  // 0.5 halves: even is 0
  EXPECT_FLOAT_EQ(EdgeHelpers::Round(7.3f, 0.5f), 7.5f);
}

TEST(EdgeHelpersNumbers, FloorAndCeilToSteps) {
  EXPECT_EQ(EdgeHelpers::FloorToInt(7.9f), 7);
  // Floor goes toward minus infinity; a plain cast to int would give 0.
  EXPECT_EQ(EdgeHelpers::FloorToInt(-0.1f), -1);
  EXPECT_EQ(EdgeHelpers::FloorToInt(19.0f, 5), 15);
  EXPECT_EQ(EdgeHelpers::CeilToInt(7.1f), 8);
  // 11 is 2.2 steps of 5, raised to 3 steps, hence 15.
  EXPECT_EQ(EdgeHelpers::CeilToInt(11.0f, 5), 15);
  EXPECT_FLOAT_EQ(EdgeHelpers::Floor(7.9f, 0.5f), 7.5f);
  EXPECT_FLOAT_EQ(EdgeHelpers::Ceil(7.1f, 0.5f), 7.5f);
}

TEST(EdgeHelpersNumbers, BadStepsAndHugeValuesDoNotBreakRounding) {
  platform::LogCapture log;
  // A step of 0 is logged and the value is then rounded to a whole number, as with step 1.
  EXPECT_EQ(EdgeHelpers::RoundToInt(2.6f, 0), 3);
  EXPECT_TRUE(log.Contains("toTheNearest must not be 0"));
  // Converting a float outside int's range is undefined in C++, so the helpers must saturate at
  // the limits, and NaN must become 0.
  EXPECT_EQ(EdgeHelpers::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(EdgeHelpers::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(EdgeHelpers::RoundToInt(NAN), 0);
}

TEST(EdgeHelpersNumbers, ClosestOptions) {
  EXPECT_EQ(EdgeHelpers::RoundToClosest(5, {4, 6}), 4);  // a tie goes to the earlier option
  EXPECT_EQ(EdgeHelpers::RoundToClosest(5, {6, 4}), 6);
  EXPECT_FLOAT_EQ(EdgeHelpers::RoundToClosest(2.2f, {0.0f, 3.0f, 2.0f}), 2.0f);
  // Only options strictly above the value qualify: the 5 in the list is passed over, and 7 beats 9
  // although it comes later. This is also why 9 finds nothing in the next check.
  EXPECT_EQ(EdgeHelpers::CeilToClosest(5, {4, 5, 9, 7}), 7);
  EXPECT_THROW(EdgeHelpers::CeilToClosest(9, {4, 5, 9}), std::out_of_range);
  EXPECT_THROW(EdgeHelpers::RoundToClosest(1, std::vector<int>{}), std::out_of_range);
}

TEST(EdgeHelpersNumbers, GetSegment) {
  std::vector<float> bounds = {1, 5, 10};
  struct Case {
    float value;
    int segment;
  } cases[] = {{0, 0}, {1, 0}, {1.1f, 1}, {5, 1}, {9, 2}, {10, 2}, {50, 2}};
  // The result is the index of the first bound not below the value, so 5 is still in segment 1.
  // Values past the last bound stay in the last segment, which keeps the result usable as an
  // index.
  for (const auto& c : cases) EXPECT_EQ(EdgeHelpers::GetSegment(c.value, bounds), c.segment) << c.value;
}

TEST(EdgeHelpersNumbers, RangeTests) {
  EXPECT_TRUE(ExtensionMethods::IsBetween(1.0f, 1.0f, 2.0f));
  EXPECT_TRUE(ExtensionMethods::IsBetween(2, 1, 2));
  EXPECT_FALSE(ExtensionMethods::IsBetween(2.01f, 1.0f, 2.0f));
  EXPECT_TRUE(ExtensionMethods::IsInside(glm::vec3(1, 2, 99), 1, 3, 2, 4));  // z ignored, edges inside
  EXPECT_FALSE(ExtensionMethods::IsInside(glm::vec2(0.99f, 2), 1, 3, 2, 4));
  // This offset is about 0.127 long, yet it counts as near: each axis is compared with 0.1 on its
  // own, not the distance.
  EXPECT_TRUE(EdgeHelpers::IsNear(glm::vec2(0, 0), glm::vec2(0.09f, -0.09f)));
  EXPECT_FALSE(EdgeHelpers::IsNear(glm::vec2(0, 0), glm::vec2(0.1f, 0)));  // strictly below
  EXPECT_TRUE(EdgeHelpers::IsNear(glm::vec3(0, 0, 0), glm::vec3(0, 0, 5)));
}

TEST(EdgeHelpersNumbers, SeededRandomRangeDependsOnlyOnTheSeed) {
  platform::Random::InitState(1);
  float a = ExtensionMethods::SeededRandomRange(0.123f, 2, 5);
  platform::Random::InitState(99);
  // Drawing a value moves the global generator on, so the match shows that neither its seed nor
  // its position matters.
  platform::Random::value();
  float b = ExtensionMethods::SeededRandomRange(0.123f, 2, 5);
  EXPECT_EQ(a, b);
  EXPECT_GE(a, 2.0f);
  EXPECT_LE(a, 5.0f);
  // Different seeds spread out (cosmetic variety is the whole point).
  std::set<float> seen;
  for (int i = 0; i < 20; ++i) {
    float v = ExtensionMethods::SeededRandomRange(i * 0.37f, 0, 1);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
    seen.insert(v);
  }
  EXPECT_GT(seen.size(), 15u);
}

TEST(EdgeHelpersNumbers, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  testing_support::FrameDriver driver(1.0f / 60.0f);
  // The slots are shared and keep the motion's state between calls, so slot 7 is cleared to start
  // from rest. The float and vector slots are separate arrays, and both may use the same number.
  EdgeHelpers::smoothDampFloats[7] = 0;
  EdgeHelpers::smoothDampVector3s[7] = glm::vec3(0);
  float f = 0;
  glm::vec3 v(0);
  float previous = 0;
  bool monotonic = true;
  auto* probe = platform::GameObject::Create("probe")->AddComponent<testing_support::UpdateProbe>();
  // SmoothDamp is given no time step, so it is called from a per-frame update while the driver
  // advances the clock.
  probe->onUpdate = [&] {
    f = EdgeHelpers::SmoothDamp(f, 7, 10.0f, 0.3f);
    v = EdgeHelpers::SmoothDamp(v, 7, glm::vec3(10, -10, 0), 0.3f);
    if (f < previous || f > 10.0f) monotonic = false;
    previous = f;
  };
  // Ten frames at 60 per second are about 0.17 s, less than the 0.3 s smoothing time, so the value
  // is still on its way. The 170 further frames bring it to 3 s, long enough to settle.
  driver.Frames(10);
  EXPECT_GT(f, 1.0f);
  EXPECT_LT(f, 9.0f);
  driver.Frames(170);
  EXPECT_TRUE(monotonic);
  EXPECT_NEAR(f, 10.0f, 0.01f);
  EXPECT_NEAR(v.x, 10.0f, 0.01f);
  EXPECT_NEAR(v.y, -10.0f, 0.01f);
  // Slot 3 was never used, the slot for 7 was.
  EXPECT_EQ(EdgeHelpers::smoothDampFloats[3], 0.0f);

  platform::LogCapture log;
  // A slot number outside the array leaves the value where it was and logs the number.
  EXPECT_EQ(EdgeHelpers::SmoothDamp(4.0f, 99, 10.0f, 0.3f), 4.0f);
  EXPECT_TRUE(log.Contains("slot 99"));
}

TEST(EdgeHelpersNumbers, SmoothDampStepIgnoresAStoppedClock) {
  float velocity = 0;
  // With no time elapsed the value stays put. A velocity computed as 0 / 0 would be NaN and spoil
  // later frames.
  EXPECT_EQ(EdgeHelpers::SmoothDampStep(1.0f, 5.0f, velocity, 0.2f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 0.0f);
}
