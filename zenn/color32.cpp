/*
 * Turns float colours into bytes, channel by channel.
 */
#include "zenn/color32.h"

#include <algorithm>
#include <cmath>

namespace Zenn {
namespace {
uint8_t ToByte(float channel) {
  // A NaN would pass through clamp, and converting it to an integer is undefined.
  if (std::isnan(channel)) return 0;
  return static_cast<uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color32 Color32::FromColor(const glm::vec4& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace Zenn
