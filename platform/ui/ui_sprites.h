#pragma once
// Sprites by name for window templates and code. The built-in ones are drawn procedurally
// the first time they are asked for (white, 9-sliced and tinted by the image colour):
//   "White"                a plain square
//   "RoundedRect"          panel with 64-unit corners (sliced; pixelsPerUnitMultiplier 2 halves them)
//   "RoundedRectOutlined"  the same with a darker 10-unit rim, so a tinted panel gets a border
//   "RoundedOutline"       only the 10-unit rim
//   "RoundedShadow"        panel with a soft drop shadow; the shadow takes a 24-unit margin
//                          inside the rect (about 36 below), so make the rect that much larger
//   "Circle", "CircleOutline", "Glow" (soft round light), "Pill" (round ends at any size;
//                          sliced), "GradientVertical" (opaque at the bottom, clear at the top)
// Other names are looked up among registered sprites, then as content/sprites/<name>.png.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"

namespace platform {

class UiSprites {
 public:
  // nullptr (and one error line) when nothing of that name exists.
  static std::shared_ptr<Sprite> Get(const std::string& name);
  static bool Has(const std::string& name);
  static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
  static std::vector<std::string> BuiltInNames();

  // Generators behind the built-ins, for custom sizes.
  // radius and outline in pixels (= canvas units at 100 pixels per unit).
  static std::shared_ptr<Sprite> MakeRoundedRect(float radius, float outline = 0.0f, float rimShade = 1.0f,
                                                 bool fill = true);
  static std::shared_ptr<Sprite> MakeRoundedShadow(float radius, float margin, float shadowAlpha);
  static std::shared_ptr<Sprite> MakeCircle(float radius, float outline = 0.0f);
};

}  // namespace platform
