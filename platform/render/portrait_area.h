#pragma once
// The part of a screen the game is shown in when it has the whole screen: the game is laid
// out for portrait shapes from a tall phone to a tablet, so on a wider screen it gets a
// centred area of the widest shape it knows, the full height, with bars either side (and on
// a narrower one the full width, bars above and below). A screen whose shape is in range is
// used whole.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace platform {

// x, y, width, height within a screen of `size` pixels (origin bottom left); minAspect and
// maxAspect are width / height.
inline glm::ivec4 PortraitArea(glm::ivec2 size, float minAspect, float maxAspect) {
  if (size.x <= 0 || size.y <= 0 || !(minAspect > 0.0f) || !(maxAspect >= minAspect)) return {0, 0, size.x, size.y};
  float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  if (aspect > maxAspect) {
    int w = std::clamp(static_cast<int>(std::lround(size.y * maxAspect)), 1, size.x);
    return {(size.x - w) / 2, 0, w, size.y};
  }
  if (aspect < minAspect) {
    int h = std::clamp(static_cast<int>(std::lround(size.x / minAspect)), 1, size.y);
    return {0, (size.y - h) / 2, size.x, h};
  }
  return {0, 0, size.x, size.y};
}

}  // namespace platform
