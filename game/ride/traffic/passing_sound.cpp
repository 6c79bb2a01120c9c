/*
 * Plays a clip once, at a volume taken from the rider's x distance when the call is made.
 */
#include "game/ride/traffic/passing_sound.h"

#include <algorithm>
#include <cmath>

#include "game/ride/controller/ride_view.h"
#include "zenn/sfx.h"

namespace game {

// At 7.5 units, (7.5 - 5) / 5 = 0.5, so half volume.
float PassingSound::Volume(float d) { return 1.0f - std::clamp((d - 5.0f) / 5.0f, 0.0f, 1.0f); }

void PassingSound::PlayFrom(const std::shared_ptr<platform::AudioClip>& clip, float worldX) {
  if (!clip) return;
  RideView& ride = RideView::current();
  if (!ride.exists()) return;
  float v = Volume(std::fabs(ride.riderPosition().x - worldX));
  if (v <= 0.0f) return;
  Zenn::SFX::Clip c;
  c.clip = clip;
  c.volume = v;
  Zenn::SFX::PlayClip(c);
}

}  // namespace game
