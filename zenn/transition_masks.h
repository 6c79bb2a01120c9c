#pragma once
// The mask textures of the transitions, drawn in code so that no picture files are needed.
// Each is RGBA: alpha is the moment a pixel gets covered (the "Transition" shader covers it
// once "_Value" passes it), colour is the cover's own art there.
//
//   "curtains"   red stage curtains with folds and a gold-fringed pelmet, drawn in from
//                both sides, the bottom hems a little behind the top
//   "spotlight"  a soft circle of light closing on the centre, deep blue night around it
//   "wipe"       left to right, plain dark        "bars"     horizontal slats
//   "columns"    vertical slats                   "squares"  a checker that fills left to right
//   "diamond"    a diamond closing on the centre  "noise"    cloudy, for smoke and blurs
//   "circle"     a hard circle closing on the centre
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace Zenn {

class TransitionMasks {
 public:
  static constexpr int kSize = 256;
  // The mask's size in texels: kSize square, finer for a mask with a hard edge.
  static glm::ivec2 SizeOf(const std::string& name);
  // A fresh texture, or nullptr for an unknown name.
  static std::shared_ptr<platform::Texture> Make(const std::string& name);
  // For a mask whose moment of cover is 1 - k x the distance from its centre (the circles),
  // k; 0 for any other. The shader draws such a circle itself ("_Radial"), so its edge stays
  // smooth however far the 256-texel mask is stretched.
  static float RadialFalloff(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace Zenn
