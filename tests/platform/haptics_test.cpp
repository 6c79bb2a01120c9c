/*
 * Checks that vibration requests made without support are counted but neither played nor logged,
 * and that the rumble values behind the presets keep their order and limits. The second test reads
 * those values directly, so it needs no device.
 */
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/services/haptics.h"

using namespace platform;
using Preset = Haptics::Preset;

TEST(Haptics, WithoutAControllerItIsUnsupportedAndSilent) {
  LogCapture log;
  EXPECT_FALSE(Haptics::IsSupported());
  // The counters are static and may already hold earlier requests, so the test compares against
  // these starting values: four impacts and one Play make five more.
  int requests = Haptics::requestCount(), played = Haptics::playedCount();
  Haptics::ImpactLight();
  Haptics::ImpactMedium();
  Haptics::ImpactHeavy();
  Haptics::ImpactSoft();
  Haptics::Play(Preset::Success);
  EXPECT_EQ(Haptics::requestCount(), requests + 5);
  EXPECT_EQ(Haptics::playedCount(), played);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Haptics, ImpactPresetsGrowFromLightToHeavy) {
  // Weighs both motors' levels by the duration, so a preset can rank higher by being longer as
  // well as by being stronger.
  auto strength = [](Preset p) {
    auto r = Haptics::RumbleFor(p);
    return (r.low + r.high) * static_cast<float>(r.milliseconds);
  };
  EXPECT_LT(strength(Preset::LightImpact), strength(Preset::MediumImpact));
  EXPECT_LT(strength(Preset::MediumImpact), strength(Preset::HeavyImpact));
  // Soft is a dull, low thud: more of the low motor than the high one.
  EXPECT_GT(Haptics::RumbleFor(Preset::SoftImpact).low, Haptics::RumbleFor(Preset::SoftImpact).high);
  for (Preset p : {Preset::Selection, Preset::Success, Preset::Warning, Preset::Failure, Preset::LightImpact,
                   Preset::MediumImpact, Preset::HeavyImpact, Preset::RigidImpact, Preset::SoftImpact}) {
    auto r = Haptics::RumbleFor(p);
    EXPECT_GT(r.milliseconds, 0u);
    EXPECT_LE(r.low, 1.0f);
    EXPECT_LE(r.high, 1.0f);
  }
}
