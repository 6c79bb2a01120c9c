#include "zenn/transition_masks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>

namespace Zenn {

namespace {

constexpr float kPi = 3.14159265f;

struct Texel {
  glm::vec3 colour;
  float when;  // 0 covered first .. 1 covered last
};
using Painter = std::function<Texel(float u, float v)>;

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// Smooth value noise, tiling over the unit square with `cells` cells.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}
float Noise(float u, float v, int cells) {
  float x = u * cells, y = v * cells;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto at = [cells](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells); };
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
  float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return glm::mix(a, b, sy);
}

const glm::vec3 kPlum{0.16f, 0.10f, 0.20f};
constexpr float kSpotlightFalloff = 2.0f;
constexpr float kPelmetSpan = 0.14f;  // the pelmet's fringe is covered at this moment, its top at 0
constexpr float kCircleFalloff = 1.42f;
constexpr float kFringeRamp = 0.003f;  // of the mask's height: three texels of the curtains' mask

// The curtains' terms that depend only on the column, worked out once per column.
struct CurtainColumn {
  float side;     // 1 at the screen's sides, 0 in the middle
  float shade;    // of the folds
  float crest;    // highlight along each fold's crest
  float scallop;  // where the pelmet's fringe ends
  float pleat;    // the pelmet's pleats
};

CurtainColumn CurtainsColumn(float u) {
  CurtainColumn c;
  c.side = std::abs(u - 0.5f) * 2.0f;
  float fold = 0.5f + 0.5f * std::cos(u * 2 * kPi * 9.0f);
  c.shade = 0.5f + 0.5f * std::pow(fold, 0.6f);
  c.crest = std::pow(fold, 12.0f);
  c.scallop = 0.865f - 0.025f * std::abs(std::sin(u * kPi * 10.0f));
  c.pleat = 0.5f + 0.5f * std::cos(u * 2 * kPi * 14.0f);
  return c;
}

Texel CurtainsAt(const CurtainColumn& c, float v) {
  // Two velvet curtains meeting in the middle; the bottom hems trail the top a little.
  float when = (1.0f - c.side) * 0.9f + 0.08f * (1.0f - v);
  glm::vec3 velvet = glm::vec3(0.70f, 0.07f, 0.13f) * c.shade * (0.78f + 0.22f * v);
  // Highlights along the crest of each fold.
  velvet += glm::vec3(0.22f, 0.05f, 0.06f) * c.crest;
  // Gold hem near the floor.
  if (v < 0.045f) velvet = glm::mix(velvet, glm::vec3(0.95f, 0.72f, 0.22f), 0.85f);
  // The pelmet: a pleated band across the top with a scalloped gold fringe. It unrolls from
  // the top ahead of the curtains (and rolls up after them on the way out), over a tenth
  // or so of the phase rather than in one frame.
  if (v > c.scallop) {
    // Just inside the fringe's lower edge the moment of cover runs from the curtain's to the
    // pelmet's over a few texels instead of jumping: the shader's sampling then places the
    // edge between texels and draws the scallops' curve without steps.
    const float pelmet = kPelmetSpan * (1.0f - v) / (1.0f - 0.84f);
    when = glm::mix(when, pelmet, Clamp01((v - c.scallop) / kFringeRamp));
    // The gold fringe turns into the pleated band over the same few texels, for the same reason.
    const glm::vec3 gold(0.98f, 0.78f, 0.26f);
    const glm::vec3 pleats = glm::vec3(0.58f, 0.05f, 0.10f) * (0.75f + 0.25f * c.pleat);
    velvet = glm::mix(gold, pleats, Clamp01((v - c.scallop - 0.022f) / kFringeRamp + 0.5f));
    if (v > 0.97f) velvet = gold;
  }
  return {velvet, Clamp01(when)};
}

Texel Curtains(float u, float v) { return CurtainsAt(CurtainsColumn(u), v); }

Texel Spotlight(float u, float v) {
  // A circle of light shrinking onto its centre; night blue around it, warmer near the
  // light so the last moments glow.
  float r = glm::length(glm::vec2(u - 0.5f, v - 0.5f)) * kSpotlightFalloff;
  float when = Clamp01(1.0f - r);
  glm::vec3 dark(0.02f, 0.025f, 0.07f);
  glm::vec3 warm(0.20f, 0.14f, 0.10f);
  glm::vec3 c = glm::mix(dark, warm, std::pow(Clamp01(1.0f - r * 1.4f), 2.0f));
  return {c, when};
}

Texel Wipe(float u, float) { return {kPlum * (0.8f + 0.2f * u), u}; }
Texel Blink(float, float v) { return {kPlum, 1.0f - std::abs(v - 0.5f) * 2.0f}; }
Texel Bars(float, float v) {
  float f = v * 8.0f - std::floor(v * 8.0f);
  return {kPlum * (0.85f + 0.15f * f), f};
}
Texel Columns(float u, float) {
  float f = u * 8.0f - std::floor(u * 8.0f);
  return {kPlum * (0.85f + 0.15f * f), f};
}
Texel Squares(float u, float v) {
  int cx = std::min(static_cast<int>(u * 8.0f), 7), cy = std::min(static_cast<int>(v * 8.0f), 7);
  float when = cx / 8.0f * 0.75f + ((cx + cy) % 2) * 0.2f;
  return {kPlum * (((cx + cy) % 2) ? 0.85f : 1.0f), Clamp01(when)};
}
Texel Diamond(float u, float v) {
  return {kPlum, Clamp01(1.0f - (std::abs(u - 0.5f) + std::abs(v - 0.5f)))};
}
Texel Circle(float u, float v) {
  return {kPlum, Clamp01(1.0f - glm::length(glm::vec2(u - 0.5f, v - 0.5f)) * kCircleFalloff)};
}
Texel Cloud(float u, float v) {
  float n = Noise(u, v, 4) * 0.55f + Noise(u, v, 8) * 0.3f + Noise(u, v, 16) * 0.15f;
  return {glm::mix(glm::vec3(0.12f), glm::vec3(0.3f), n), Clamp01((n - 0.2f) / 0.6f)};
}

const std::map<std::string, std::pair<Painter, bool>>& Painters() {
  // name -> painter, repeats (tiles when the mask is scaled beyond one copy)
  static const std::map<std::string, std::pair<Painter, bool>> painters = {
      {"curtains", {Curtains, false}}, {"spotlight", {Spotlight, false}}, {"wipe", {Wipe, false}},
      {"blink", {Blink, false}},       {"bars", {Bars, true}},            {"columns", {Columns, true}},
      {"squares", {Squares, false}},   {"diamond", {Diamond, false}},     {"circle", {Circle, false}},
      {"noise", {Cloud, true}},
  };
  return painters;
}

uint8_t Byte(float x) { return static_cast<uint8_t>(std::lround(Clamp01(x) * 255.0f)); }

}  // namespace

glm::ivec2 TransitionMasks::SizeOf(const std::string& name) {
  // The curtains' pelmet has a scalloped fringe across the top whose edge, even as a ramp of
  // a few texels, a 256-texel mask stretched over a sharp portrait screen would blur over
  // 8 pixels and let slide as the cover comes; the finer mask keeps both within a few
  // pixels. Every other mask's edges are wide soft ramps.
  if (name == "curtains") return {512, 1024};
  return {kSize, kSize};
}

std::shared_ptr<platform::Texture> TransitionMasks::Make(const std::string& name) {
  auto it = Painters().find(name);
  if (it == Painters().end()) return nullptr;
  const auto& [paint, repeats] = it->second;
  const glm::ivec2 size = SizeOf(name);
  std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
  // The curtains' large mask: their column terms once per column, not once per texel.
  std::vector<CurtainColumn> columns;
  if (name == "curtains")
    for (int x = 0; x < size.x; ++x) columns.push_back(CurtainsColumn((x + 0.5f) / size.x));
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const float u = (x + 0.5f) / size.x, v = (y + 0.5f) / size.y;
      Texel t = columns.empty() ? paint(u, v) : CurtainsAt(columns[static_cast<size_t>(x)], v);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
      p[0] = Byte(t.colour.r);
      p[1] = Byte(t.colour.g);
      p[2] = Byte(t.colour.b);
      p[3] = Byte(t.when);
    }
  auto tex = platform::Texture::FromPixels(size.x, size.y, std::move(rgba));
  tex->name = "Transition mask " + name;
  tex->repeat = repeats;
  tex->filterLinear = true;
  return tex;
}

float TransitionMasks::RadialFalloff(const std::string& name) {
  if (name == "spotlight") return kSpotlightFalloff;
  if (name == "circle") return kCircleFalloff;
  return 0.0f;
}

std::vector<std::string> TransitionMasks::Names() {
  std::vector<std::string> out;
  for (auto& [n, p] : Painters()) out.push_back(n);
  return out;
}

}  // namespace Zenn
