/*
 * Passes vibration presets to the platform, asking the optional switch again on each play, so a
 * changed setting applies from the next call.
 */
#include "zenn/haptics.h"

namespace Zenn {

std::function<bool()> Haptics::hapticsEnabled;

void Haptics::PlayPreset(Preset preset) {
  if (hapticsEnabled && !hapticsEnabled()) return;
  platform::Haptics::Play(preset);
}

void Haptics::Light() { PlayPreset(Preset::LightImpact); }
void Haptics::Medium() { PlayPreset(Preset::MediumImpact); }
void Haptics::Heavy() { PlayPreset(Preset::HeavyImpact); }
void Haptics::Soft() { PlayPreset(Preset::SoftImpact); }

}  // namespace Zenn
