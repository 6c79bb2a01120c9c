#pragma once
// The sounds of passing traffic fade with the rider's distance: full within 5 units, silent
// from 10 (horizontal distance, x only).
#include <memory>

namespace platform {
class AudioClip;
}

namespace game {

class PassingSound {
 public:
  // 1 - clamp((d - 5) / 5, 0, 1).
  static float Volume(float horizontalDistance);
  // Plays `clip` at the volume for the rider's distance from world x (silent, and nothing
  // made, when there is no rider or the rider is 10 or more units away).
  static void PlayFrom(const std::shared_ptr<platform::AudioClip>& clip, float worldX);
};

}  // namespace game
