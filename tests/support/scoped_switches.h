#pragma once
// The game's sound and vibration switches (set by game::Initialise from the profile) turned off
// for one fixture, so its tests hear every sound and feel every buzz whatever the profile says,
// and put back as they were when the fixture ends, so the tests after it find the game's own.
#include <functional>
#include <utility>

#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace testing_support {

class ScopedSwitches {
 public:
  ScopedSwitches()
      : haptics_(std::exchange(Zenn::Haptics::hapticsEnabled, nullptr)),
        sound_(std::exchange(Zenn::SFX::soundEnabled, nullptr)) {}
  ~ScopedSwitches() {
    Zenn::Haptics::hapticsEnabled = std::move(haptics_);
    Zenn::SFX::soundEnabled = std::move(sound_);
  }
  ScopedSwitches(const ScopedSwitches&) = delete;
  ScopedSwitches& operator=(const ScopedSwitches&) = delete;

 private:
  std::function<bool()> haptics_, sound_;
};

}  // namespace testing_support
