#pragma once
// Vibration feedback that obeys the player's haptics switch. Whether the device can
// vibrate at all is the platform's business (platform::Haptics).
#include <functional>

#include "platform/services/haptics.h"

namespace Zenn {

class Haptics {
 public:
  using Preset = platform::Haptics::Preset;

  static void Light();   // button taps
  static void Medium();  // boost pads
  static void Heavy();   // crashes, lost pizzas
  static void Soft();    // skids, popups closing
  // Plays any preset when haptics are on; otherwise does nothing.
  static void PlayPreset(Preset preset);

  // Whether the player has vibration on; the game points this at its profile at start-up.
  // Empty means on.
  static std::function<bool()> hapticsEnabled;
};

}  // namespace Zenn
