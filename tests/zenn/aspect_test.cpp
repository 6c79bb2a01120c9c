/*
 * Sets the screen to known sizes and compares the portrait shape tests and the blended values with
 * hand-worked answers. The shape tests and the phone blend read the shared platform::Screen, so
 * each of those tests fixes a size before asking and holds a guard that sets a fixed size on the
 * way out. AspectValue is handed its ratio directly and needs no screen.
 */
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "zenn/aspect.h"
#include "zenn/aspect_value.h"

using Zenn::Aspect;
using Zenn::AspectValue;

namespace {
// Runs on every way out of a test, a thrown exception included. It sets a fixed 540x960 and does
// not remember the size it found.
struct ScreenGuard {
  ~ScreenGuard() { platform::Screen::SetSize(540, 960); }
};
}  // namespace

TEST(Aspect, PhoneAndTabletShapes) {
  ScreenGuard g;
  struct Case {
    int w, h;
    bool phone, tablet, is16, is19, is43;
  } cases[] = {
      {1080, 1920, true, false, true, false, false},   // 9:16
      {1080, 2340, true, false, false, true, false},   // 9:19.5
      {1536, 2048, false, true, false, false, true},   // 3:4
      {581, 1000, false, true, false, false, false},   // exactly the boundary is a tablet
      {5525, 10000, true, false, true, false, false},  // 0.5525 is within 0.01 of 9:16
  };
  for (auto& c : cases) {
    platform::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(Aspect::isPhonePortrait(), c.phone) << c.w << "x" << c.h;
    EXPECT_EQ(Aspect::isTabletPortrait(), c.tablet) << c.w << "x" << c.h;
    EXPECT_EQ(Aspect::is16Portrait(), c.is16) << c.w << "x" << c.h;
    EXPECT_EQ(Aspect::is19Portrait(), c.is19) << c.w << "x" << c.h;
    EXPECT_EQ(Aspect::is43Portrait(), c.is43) << c.w << "x" << c.h;
  }
}

TEST(Aspect, BlendsBetweenTheReferenceShapesAndNeverBeyond) {
  ScreenGuard g;
  platform::Screen::SetSize(1080, 1920);
  EXPECT_FLOAT_EQ(Aspect::LerpPortraitPhone(120, 25), 120);
  platform::Screen::SetSize(900, 2100);  // 9:21, taller than 9:19.5
  // 900/2100 is about 0.429, past the 0.4615 end of the range, so the result stops at 25 and does
  // not run on below it.
  EXPECT_FLOAT_EQ(Aspect::LerpPortraitPhone(120, 25), 25);
  // Halfway between 0.5625 and 0.46153846.
  platform::Screen::SetSize(10000, static_cast<int>(10000 / ((0.5625 + 0.46153846) / 2)));
  // Cutting the height to the whole number 19530 moves the result by about 0.013 of the 95 between
  // the two ends, which the tolerance of 0.05 covers.
  EXPECT_NEAR(Aspect::LerpPortraitPhone(120, 25), 72.5f, 0.05f);
  // The safe area drives the blend when asked.
  platform::Screen::SetSize(1080, 1920);
  platform::Screen::SetSafeArea({0, 0, 1080, 2340});
  EXPECT_FLOAT_EQ(Aspect::LerpPortraitPhone(120, 25, true), 25);
  EXPECT_FLOAT_EQ(Aspect::LerpPortraitPhone(120, 25, false), 120);
}

TEST(AspectValue, EvaluatesBetweenNeighbouringEntries) {
  AspectValue v;
  v.entries = {{AspectValue::Aspect::fourThree, 10}, {AspectValue::Aspect::sixteenNine, 20}};
  EXPECT_FLOAT_EQ(v.Evaluate(1.0f), 10);
  // 1.5555556 lies halfway between 4/3 and 16/9, hence 15, halfway between 10 and 20. The ratios 1
  // and 2 lie outside the entries and take the nearest one's value.
  EXPECT_NEAR(v.Evaluate(1.5555556f), 15, 1e-4);
  EXPECT_FLOAT_EQ(v.Evaluate(2.0f), 20);
  AspectValue empty;
  EXPECT_THROW(empty.Evaluate(1.0f), std::logic_error);
}
