// The seven eases against their closed forms, and the curve rule they rest on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "zenn/animation_curve.h"
#include "zenn/co.h"
#include "zenn/edge_helpers_timed.h"

using Zenn::AnimationCurve;
using Zenn::Co;
using Zenn::Keyframe;

namespace {

// The cubic from 0 to 1 that is flat at both ends, which is what a Hermite segment between two
// keys with zero slopes comes to. S(0.5) = 0.75 - 0.25 = 0.5.
float S(float u) { return 3 * u * u - 2 * u * u * u; }

// Works out the expected value without touching AnimationCurve, so a mistake in the curve code
// cannot hide in both sides. An ease outside the enum gives NAN, which fails any EXPECT_NEAR.
float ClosedForm(Co::Ease ease, float t) {
  switch (ease) {
    case Co::Ease::Linear: return t;
    case Co::Ease::In: return t * t;
    case Co::Ease::Out: return 2 * t - t * t;
    case Co::Ease::InOut: return S(t);
    case Co::Ease::OutElastic:
      if (t <= 0.63f) {
        float u = t / 0.63f;
        // A Hermite segment from 0 to 1.1 that leaves with slope 3.5 and arrives flat. The slope
        // is multiplied by the segment's width, 0.63, because u runs from 0 to 1 over it.
        return 3.5f * 0.63f * (u * u * u - 2 * u * u + u) + 1.1f * S(u);
      }
      if (t <= 0.88f) return 1.1f - 0.15f * S((t - 0.63f) / 0.25f);
      return 0.95f + 0.05f * S((t - 0.88f) / 0.12f);
    case Co::Ease::Squash:
      if (t <= 0.25f) {
        float u = 4 * t;
        // Leaves 0 with slope 1 in u, which is 4 in t, and reaches 1 with slope 1 + 2 - 3 = 0, so
        // it joins the flat start of the fall without a kink.
        return u + u * u - u * u * u;
      }
      return 1 - S((t - 0.25f) / 0.75f);
    case Co::Ease::Hump: return t <= 0.5f ? S(2 * t) : 1 - S(2 * t - 1);
  }
  return NAN;
}

}  // namespace

TEST(CoEase, CurvesMatchTheirClosedForms) {
  // Includes 0.25, 0.5, 0.63 and 0.88, where the pieces of the closed forms meet, as well as
  // points inside the pieces.
  const float points[] = {0, 0.05f, 0.1f, 0.25f, 0.4f, 0.5f, 0.63f, 0.7f, 0.75f, 0.88f, 0.9f, 0.95f, 1};
  for (int e = 0; e <= 6; ++e) {
    auto ease = static_cast<Co::Ease>(e);
    auto curve = Co::GetCurve(ease);
    ASSERT_TRUE(curve.has_value()) << e;
    for (float t : points) EXPECT_NEAR(curve->Evaluate(t), ClosedForm(ease, t), 2e-6f) << "ease " << e << " t " << t;
    // Held at the end values outside 0..1.
    EXPECT_EQ(curve->Evaluate(-0.5f), curve->Evaluate(0)) << e;
    EXPECT_EQ(curve->Evaluate(1.5f), curve->Evaluate(1)) << e;
  }
}

TEST(CoEase, ShapesCallersRelyOn) {
  auto elastic = *Co::GetCurve(Co::Ease::OutElastic);
  EXPECT_FLOAT_EQ(elastic.Evaluate(0.63f), 1.1f);  // overshoot
  EXPECT_FLOAT_EQ(elastic.Evaluate(0.88f), 0.95f);  // dip
  auto squash = *Co::GetCurve(Co::Ease::Squash);
  EXPECT_FLOAT_EQ(squash.Evaluate(0.25f), 1);
  EXPECT_EQ(squash.Evaluate(1), 0);
  auto hump = *Co::GetCurve(Co::Ease::Hump);
  EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 1);
  EXPECT_EQ(hump.Evaluate(1), 0);
}

TEST(CoEase, EveryCallGivesANewCurveAndUnknownEasesGiveNone) {
  auto a = *Co::GetCurve(Co::Ease::InOut);
  // Changes only this copy. A curve shared between calls would then have three keys, and the next
  // line would see it.
  a.AddKey(0.5f, 7);
  EXPECT_EQ(Co::GetCurve(Co::Ease::InOut)->length(), 2);
  EXPECT_FALSE(Co::GetCurve(static_cast<Co::Ease>(7)).has_value());
  EXPECT_FALSE(Co::GetCurve(static_cast<Co::Ease>(-1)).has_value());
}

TEST(CoEase, EdgeHelperBuildersGiveTheEaseKeys) {
  namespace EH = Zenn::EdgeHelpers;
  const std::pair<std::function<AnimationCurve()>, Co::Ease> builders[] = {
      {[] { return EH::EaseIn(); }, Co::Ease::In},
      {[] { return EH::EaseOut(); }, Co::Ease::Out},
      {[] { return EH::EaseOutElastic(); }, Co::Ease::OutElastic},
      {[] { return EH::Squash(); }, Co::Ease::Squash},
      {[] { return EH::EaseIn(AnimationCurve{{0, 5}}); }, Co::Ease::In},  // argument ignored
  };
  // Compares whole curves, not samples, so a builder whose keys differ fails even if its shape is
  // close.
  for (const auto& [build, ease] : builders) EXPECT_EQ(build(), *Co::GetCurve(ease)) << static_cast<int>(ease);
}

TEST(AnimationCurve, HermiteBetweenKeysWithTheirSpacing) {
  // dx = 2, u = 0.5, m0 = 1 * 2, m1 = 0: 0.5 * 2 + 0.125 * 2 + 0.5 * 6.
  AnimationCurve c{{1, 2, 0, 1}, {3, 6, 0, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(2), 4.25f);
  EXPECT_EQ(c.Evaluate(1), 2);
  EXPECT_EQ(c.Evaluate(3), 6);
  EXPECT_EQ(c.Evaluate(0), 2);   // before the first key
  EXPECT_EQ(c.Evaluate(10), 6);  // after the last
}

TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
  AnimationCurve one{{0.3f, 4, 9, 9}};
  // With one key there is no segment, so its slopes of 9 must not tilt the result.
  EXPECT_EQ(one.Evaluate(-1), 4);
  EXPECT_EQ(one.Evaluate(5), 4);
  // Two keys at one time: a step, never a division by zero.
  AnimationCurve step{{0, 0}, {0.5f, 1}, {0.5f, 3}, {1, 3}};
  // Which of the two values holds at 0.5 itself is left open; only a NaN from dividing by the zero
  // width is ruled out.
  EXPECT_FALSE(std::isnan(step.Evaluate(0.5f)));
  EXPECT_EQ(step.Evaluate(0.75f), 3);
  // NaN compares false with every key time, so a plain search could run off the keys; the first
  // key's value is expected.
  EXPECT_EQ(AnimationCurve({{0, 1}, {1, 2}}).Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
  AnimationCurve c{{1, 10}, {0, 0}};
  EXPECT_EQ(c.keys()[0].time, 0);
  // AddKey returns the index the key lands on: 0.5 goes between 0 and 1, so 1; 2 goes last of
  // four, so 3; -1 goes first, so 0.
  EXPECT_EQ(c.AddKey(0.5f, 5), 1);
  EXPECT_EQ(c.AddKey(2, 20), 3);
  EXPECT_EQ(c.AddKey(-1, -10), 0);
  for (int i = 1; i < c.length(); ++i) EXPECT_LT(c.keys()[i - 1].time, c.keys()[i].time);
}

TEST(AnimationCurve, ContentFormRoundTripsAndRejectsBadKeys) {
  auto c = AnimationCurve::FromJson(nlohmann::json::parse(R"([[0, 0, 0, 2], {"time": 1, "value": 1}])"));
  // A key is time, value, incoming slope and outgoing slope. The object form named no slopes, so
  // both are 0.
  EXPECT_EQ(c, (AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}}));
  EXPECT_EQ(AnimationCurve::FromJson(c.ToJson()), c);

  // In turn: no list around the key, a key without a value, text for a number, no time, a bare
  // number for a key, and one number too many.
  const char* bad[] = {R"({"time": 0})", R"([[0]])", R"([[0, "x"]])", R"([{"value": 1}])", R"([7])",
                       R"([[0, 1, 2, 3, 4]])"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      AnimationCurve::FromJson(nlohmann::json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // The message must name AnimationCurve, so that an error in a content file can be traced to
      // its kind. An exception of another type is not caught here and fails the test.
      EXPECT_NE(std::string(e.what()).find("AnimationCurve"), std::string::npos);
    }
  }
}
