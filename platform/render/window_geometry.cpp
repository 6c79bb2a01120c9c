/*
 * Turns a window placement into PlayerPrefs strings and back, and adapts a stored one to the
 * displays at hand. Load accepts only a complete set of four whole numbers with a positive size,
 * and Save writes the same keys before saving the store. FitToDisplays works on its arguments
 * alone and touches no stored value.
 */
#include "platform/render/window_geometry.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/assets/player_prefs.h"

namespace platform {
namespace {

std::optional<int> ReadInt(const char* key) {
  auto text = PlayerPrefs::TryGetString(key);
  if (!text) return std::nullopt;
  int v = 0;
  const char* end = text->data() + text->size();
  auto [p, ec] = std::from_chars(text->data(), end, v);
  // from_chars stops at the first character it cannot use, so p != end rejects "12px"; empty text
  // or a number too large for int sets ec.
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Area of the overlap of two rectangles (x, y, w, h), in 64 bits.
long long Overlap(const glm::ivec4& a, const glm::ivec4& b) {
  long long w = std::min<long long>(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
  long long h = std::min<long long>(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
  // Both sides are tested before multiplying, because two negative gaps would give a positive
  // area.
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowGeometry> WindowGeometry::Load() {
  auto x = ReadInt(kKeyX), y = ReadInt(kKeyY), w = ReadInt(kKeyWidth), h = ReadInt(kKeyHeight);
  if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  WindowGeometry g;
  g.x = *x, g.y = *y, g.width = *w, g.height = *h;
  g.fullscreen = PlayerPrefs::GetString(kKeyFullscreen) == "1";
  return g;
}

bool WindowGeometry::Save(const WindowGeometry& g) {
  PlayerPrefs::SetString(kKeyX, std::to_string(g.x));
  PlayerPrefs::SetString(kKeyY, std::to_string(g.y));
  PlayerPrefs::SetString(kKeyWidth, std::to_string(g.width));
  PlayerPrefs::SetString(kKeyHeight, std::to_string(g.height));
  PlayerPrefs::SetString(kKeyFullscreen, g.fullscreen ? "1" : "0");
  return PlayerPrefs::Save();
}

WindowGeometry WindowGeometry::FitToDisplays(const WindowGeometry& g, const Displays& displays) {
  WindowGeometry out = g;
  if (displays.empty()) return out;
  glm::ivec4 rect{g.x, g.y, std::max(1, g.width), std::max(1, g.height)};
  // The strict comparison below keeps the earlier display on a tie, and the first one when nothing
  // overlaps.
  const glm::ivec4* best = &displays.front();
  long long bestArea = 0;
  for (const auto& d : displays)
    if (long long a = Overlap(rect, d); a > bestArea) bestArea = a, best = &d;
  const glm::ivec4& d = *best;
  // The display's size is applied last, so it wins over the minimum; this also keeps the upper
  // bounds of the clamps below from falling under the lower ones.
  out.width = std::min(std::max(g.width, kMinWidth), d.z);
  out.height = std::min(std::max(g.height, kMinHeight), d.w);
  // On a display at x 0 and 1920 wide, a 540 wide window remembered at x 1700 moves to 1380.
  out.x = std::clamp(g.x, d.x, d.x + d.z - out.width);
  out.y = std::clamp(g.y, d.y, d.y + d.w - out.height);
  return out;
}

}  // namespace platform
