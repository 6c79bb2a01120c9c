#pragma once
// What a level section looks like: low-poly, vertex-coloured meshes built from its road line
// and theme. The road surface (asphalt with kerbs in the city, a dirt lane between grass
// verges in the country, a plank boardwalk on posts on the waterfront), the ground body under
// it down to the collider's bottom (earth, or water under the boardwalk), and a little
// scenery behind (+z) and in front (-z) of the road, placed the same way every time from the
// section's id. Pure CPU work: it runs on the loader's worker.
#include <memory>

#include "game/ride/road/section_template.h"

namespace platform {
class Mesh;
}

namespace game {

class SectionLook {
 public:
  // Depth of the world around the road: the ground runs from kFrontZ to kBackZ.
  static constexpr float kFrontZ = -7.0f;
  static constexpr float kWaterFrontZ = -9.0f;
  static constexpr float kBackZ = 34.0f;
  // The waterfront's water lies this far below the height the boardwalk starts and ends at.
  static constexpr float kWaterDepth = 1.0f;
  // Past an end section's road: the road runs on this far as a dead end, the ground and its
  // scenery this far (beyond the edge of the widest screen at the customer).
  static constexpr float kRoadRunOut = 4.0f;
  static constexpr float kEndScenery = 50.0f;

  static SectionTemplate::Meshes Build(const SectionTemplate& section);
  // The chequered start line across the road, centred on its own origin (shared).
  static std::shared_ptr<platform::Mesh> StartLineMesh();
  // Water level of a section with waterfront (local y); meaningful only where ThemeAt is 'w'.
  static float WaterLevel(const SectionTemplate& section);
};

}  // namespace game
