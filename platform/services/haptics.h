#pragma once
// Short vibrations. On a phone these are the system's impact presets; on the desktop a
// connected game controller rumbles, and without one haptics are unsupported and every
// call is silently ignored. Nothing is logged per call (buttons vibrate on every tap).
#include <cstdint>

namespace platform {

class Haptics {
 public:
  enum class Preset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

  // Starts looking for game controllers (the windowed app calls it once; headless runs and
  // tests do not, and then haptics stay unsupported).
  static void Open();
  static void Close();

  // A device that can vibrate is there now (a controller with rumble on the desktop).
  static bool IsSupported();

  static void Play(Preset preset);
  static void ImpactLight() { Play(Preset::LightImpact); }
  static void ImpactMedium() { Play(Preset::MediumImpact); }
  static void ImpactHeavy() { Play(Preset::HeavyImpact); }
  static void ImpactSoft() { Play(Preset::SoftImpact); }

  // The rumble a preset makes: motor strengths 0..1 and how long.
  struct Rumble {
    float low = 0, high = 0;
    uint32_t milliseconds = 0;
  };
  static Rumble RumbleFor(Preset preset);

  // Presets asked for since start (played or not), for tests and the run summary.
  static int requestCount();
  static int playedCount();  // of those, how many reached a device
};

}  // namespace platform
