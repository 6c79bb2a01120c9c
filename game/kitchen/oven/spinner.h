#pragma once
// The quick oven's prize wheel (a popup, window template "Spinner"): green around the top,
// orange beside it, red below, sized by the oven the player has. The landing is rolled by
// weighted chance before the stick spins; the stick turns through 3000 degrees and slows to
// a stop on it, the landing sets the pizza score, and the ride follows.
#include <array>
#include <cstdint>

#include "zenn/popup_manager.h"

namespace game {

class Spinner : public Zenn::PopupManager::Popup {
 public:
  enum class LandColour : int32_t { green = 0, orange = 1, red = 2 };
  // The wheel of one oven: the green and orange sectors as fractions of the full circle.
  struct OvenLayout {
    float green = 0.05f;
    float orange = 0.25f;
  };

  Spinner();
  void Show() override;

  // The wheel for a number of oven upgrades (held to the ovens there are).
  OvenLayout Layout(int ovenItemsPurchased) const;
  // The landing colour: weights green 5 x green, orange 5 x orange, red 1 - (orange + green),
  // rolled with r (uniform in [0, 1]).
  static LandColour RollLanding(const OvenLayout& layout, float r);
  // The stick's resting angle in degrees (0 straight up, positive to the left) for a landing
  // colour, a side (+1 or -1) and u uniform in [0, 1] across the colour's sector.
  static float LandingAngle(LandColour colour, const OvenLayout& layout, float side, float u);
  // The pizza score a landing sets: green 1, orange 0.75, red 0.5.
  static float ScoreFor(LandColour colour);
  static const char* Name(LandColour colour);

  static constexpr float kSpinTime = 3.0f;
  static constexpr float kSpinDegrees = 3000.0f;

 private:
  std::array<OvenLayout, 5> ovenLayouts;
  float spinAmount = 0.0f;
};

}  // namespace game
