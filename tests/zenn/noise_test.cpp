/*
 * Samples the noise over a grid for range and smoothness, then steps frames to see the offsets
 * move with the clock inside their distance. The seed is shared static state, so it is put back to
 * 0 at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/noise.h"

using Zenn::Noise;

TEST(Noise, PerlinStaysInRangeAndIsSmooth) {
  float lo = 1, hi = 0;
  for (int i = -200; i <= 200; ++i)
    for (int j = -20; j <= 20; ++j) {
      // Fractional steps land at varied places inside the lattice cells; x reaches 27.4 either way
      // and y 5.82.
      float x = i * 0.137f, y = j * 0.291f;
      float p = Noise::Perlin(x, y);
      ASSERT_GE(p, 0.0f);
      ASSERT_LE(p, 1.0f);
      lo = std::min(lo, p), hi = std::max(hi, p);
      // A small step moves the value a little: no jumps between lattice cells.
      EXPECT_LT(std::fabs(Noise::Perlin(x + 0.001f, y) - p), 0.01f);
    }
  EXPECT_LT(lo, 0.25f);  // it actually wanders
  EXPECT_GT(hi, 0.75f);
  // Gradient noise is zero at whole-number points, which maps to the middle of the 0 to 1 range.
  EXPECT_FLOAT_EQ(Noise::Perlin(3, -7), 0.5f);
  // A NaN would fail here, since it never equals itself.
  EXPECT_EQ(Noise::Perlin(1e30f, 2.5f), Noise::Perlin(1e30f, 2.5f));
}

TEST(Noise, OffsetsFollowTheSceneClockWithinTheirDistance) {
  testing_support::FrameDriver driver(0.05f);
  float lastX = 0;
  bool moved = false;
  for (int frame = 0; frame < 200; ++frame) {
    driver.Frame();
    EXPECT_EQ(Noise::Offset(3.0f, 0.0f), 0.0f);
    float o = Noise::Offset(1.7f, 2.0f);
    EXPECT_LE(std::fabs(o), 2.0f);
    glm::vec3 v = Noise::Offset3D(0.9f, 0.5f);
    EXPECT_LE(std::fabs(v.x), 0.5f);
    EXPECT_LE(std::fabs(v.y), 0.5f);
    EXPECT_LE(std::fabs(v.z), 0.5f);
    glm::vec2 v2 = Noise::Offset2D(0.9f, 0.5f);
    EXPECT_EQ(v2.x, v.x);
    EXPECT_EQ(v2.y, v.y);
    moved |= v.x != lastX;
    lastX = v.x;
  }
  EXPECT_TRUE(moved);

  // The seed shifts the 2D and 3D offsets but not the plain one.
  float plain = Noise::Offset(1.3f);
  // No frame runs between these reads, so only the seed can change a value.
  glm::vec2 before = Noise::Offset2D(1.3f);
  Noise::seed = 12.25f;
  EXPECT_EQ(Noise::Offset(1.3f), plain);
  EXPECT_NE(Noise::Offset2D(1.3f), before);
  Noise::seed = 0;
}
