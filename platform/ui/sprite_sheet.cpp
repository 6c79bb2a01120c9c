/*
 * Keeps a registry of named sprite sheets and draws a built-in icon set in code. Each icon
 * function paints one square cell by stacking fills from back to front, and FromCells copies the
 * cells into a single-row atlas with one sprite per cell. Find builds the icon sheet the first
 * time it is asked for and keeps it; Default falls back to that sheet. The registry has no lock,
 * so calls must not overlap between threads.
 */
#include "platform/ui/sprite_sheet.h"

#include <cmath>
#include <map>

#include "platform/ui/sprite_painter.h"

namespace platform {
namespace {

struct SheetRegistry {
  std::map<std::string, std::shared_ptr<SpriteSheet>> byName;
  std::string defaultName = "Icons";
};

SheetRegistry& R() {
  static SheetRegistry r;
  return r;
}

constexpr float kPi = 3.14159265358979f;
constexpr int kCell = 128;

using V = glm::vec2;
using C = glm::vec4;

std::shared_ptr<Texture> Coin() {
  SpritePainter p(kCell, kCell);
  V c(64, 64);
  // The dark disc sits 5 pixels lower than the bright one of equal radius, so a crescent of it
  // remains visible as the coin's lower rim.
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c + V(0, -3), 58); }, C(0.72f, 0.45f, 0.05f, 1));
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c + V(0, 2), 58); }, C(1.0f, 0.78f, 0.15f, 1));
  // Taking the max of d and -d - 6 keeps just the band where d lies between -6 and 0, a ring from
  // radius 36 to 42.
  p.Fill([=](V q) { float d = SpritePainter::CircleSdf(q, c + V(0, 2), 42); return std::max(d, -d - 6); },
         C(0.86f, 0.58f, 0.08f, 1));
  p.Fill([=](V q) { return SpritePainter::RoundedBox(q, c + V(-14, 16), V(8, 14), 8); }, C(1.0f, 0.93f, 0.6f, 1));
  return p.ToTexture("ui/icon-coin");
}

std::shared_ptr<Texture> Pizza() {
  SpritePainter p(kCell, kCell);
  V c(64, 64);
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, 60); }, C(0.85f, 0.55f, 0.25f, 1));
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, 49); }, C(0.93f, 0.3f, 0.18f, 1));
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, 45); }, C(1.0f, 0.85f, 0.35f, 1));
  // Offsets from the centre. The farthest spot is about 30 away, so with its radius of 9 it stays
  // within the 45-pixel disc beneath.
  const V spots[] = {{-20, 18}, {18, 24}, {24, -14}, {-14, -24}, {0, 0}, {-30, -4}};
  for (V s : spots)
    p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c + s, 9); }, C(0.78f, 0.12f, 0.1f, 1));
  return p.ToTexture("ui/icon-pizza");
}

std::shared_ptr<Texture> Star() {
  SpritePainter p(kCell, kCell);
  std::vector<V> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart start straight up, alternating between tip radius 60 and notch
    // radius 26; the first lands at (64, 120).
    float a = kPi / 2 + i * kPi / 5;
    float r = i % 2 == 0 ? 60.0f : 26.0f;
    pts.push_back(V(64, 60) + r * V(std::cos(a), std::sin(a)));
  }
  // Subtracting 2 from the distance grows the outline by 2 pixels and rounds the tips.
  p.Fill([=](V q) { return SpritePainter::PolygonSdf(q, pts) - 2.0f; }, C(1.0f, 0.8f, 0.1f, 1));
  return p.ToTexture("ui/icon-star");
}

std::shared_ptr<Texture> Clock() {
  SpritePainter p(kCell, kCell);
  V c(64, 64);
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, 58); }, C(0.25f, 0.3f, 0.45f, 1));
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, 46); }, C(1, 1, 1, 1));
  // Both hands start at the centre; with y up, this one points straight up and the next ends right
  // of and slightly below the centre.
  p.Fill([=](V q) { return SpritePainter::SegmentSdf(q, c, c + V(0, 34), 9); }, C(0.25f, 0.3f, 0.45f, 1));
  p.Fill([=](V q) { return SpritePainter::SegmentSdf(q, c, c + V(24, -10), 9); }, C(0.25f, 0.3f, 0.45f, 1));
  return p.ToTexture("ui/icon-clock");
}

std::shared_ptr<Texture> Heart() {
  SpritePainter p(kCell, kCell);
  std::vector<V> tri{{10, 74}, {118, 74}, {64, 12}};
  // The two discs and the triangle are merged by min into one shape, so it is blended once and no
  // soft seams show where they overlap.
  p.Fill([=](V q) {
    float d = std::min(SpritePainter::CircleSdf(q, V(38, 82), 29), SpritePainter::CircleSdf(q, V(90, 82), 29));
    return std::min(d, SpritePainter::PolygonSdf(q, tri));
  }, C(0.93f, 0.22f, 0.32f, 1));
  return p.ToTexture("ui/icon-heart");
}

std::shared_ptr<Texture> Tick() {
  SpritePainter p(kCell, kCell);
  // The strokes share the point (52, 34), where their round ends form the corner.
  p.Fill([](V q) {
    return std::min(SpritePainter::SegmentSdf(q, V(22, 66), V(52, 34), 20),
                    SpritePainter::SegmentSdf(q, V(52, 34), V(108, 96), 20));
  }, C(0.3f, 0.8f, 0.32f, 1));
  return p.ToTexture("ui/icon-tick");
}

std::shared_ptr<Texture> Cross() {
  SpritePainter p(kCell, kCell);
  p.Fill([](V q) {
    return std::min(SpritePainter::SegmentSdf(q, V(28, 28), V(100, 100), 22),
                    SpritePainter::SegmentSdf(q, V(28, 100), V(100, 28), 22));
  }, C(0.85f, 0.3f, 0.28f, 1));
  return p.ToTexture("ui/icon-cross");
}

std::shared_ptr<Texture> Lock() {
  SpritePainter p(kCell, kCell);
  // A band 12 pixels thick, spanning y 42 to 114. The body filled next spans y 8 to 76 and hides
  // its lower part, leaving an arch, so this fill has to come first.
  p.Fill([](V q) { float d = SpritePainter::RoundedBox(q, V(64, 78), V(30, 36), 30); return std::max(d, -d - 12); },
         C(0.55f, 0.58f, 0.65f, 1));
  p.Fill([](V q) { return SpritePainter::RoundedBox(q, V(64, 42), V(46, 34), 10); }, C(0.95f, 0.7f, 0.2f, 1));
  p.Fill([](V q) { return SpritePainter::CircleSdf(q, V(64, 46), 9); }, C(0.45f, 0.3f, 0.1f, 1));
  return p.ToTexture("ui/icon-lock");
}

}  // namespace

void SpriteSheet::Register(std::shared_ptr<SpriteSheet> sheet) {
  // A sheet with a name already in use replaces the earlier one, and null is ignored.
  if (sheet) R().byName[sheet->name] = std::move(sheet);
}

std::shared_ptr<SpriteSheet> SpriteSheet::Find(const std::string& name) {
  auto& r = R();
  if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
  // The lookup comes first, so a sheet registered as "Icons" takes precedence over the built-in
  // set.
  if (name == "Icons") {
    auto icons = MakeIcons();
    r.byName[name] = icons;
    return icons;
  }
  return nullptr;
}

void SpriteSheet::SetDefault(const std::string& name) { R().defaultName = name; }

std::shared_ptr<SpriteSheet> SpriteSheet::Default() {
  // A default name that is not registered yields the icon sheet, so the result is not null.
  if (auto s = Find(R().defaultName)) return s;
  return Find("Icons");
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromCells(const std::string& name, int cellSize,
                                                    const std::vector<std::shared_ptr<Texture>>& cells) {
  auto sheet = std::make_shared<SpriteSheet>();
  sheet->name = name;
  int n = static_cast<int>(cells.size());
  // With nothing to lay out, the caller still gets a named sheet, just without sprites.
  if (n == 0 || cellSize <= 0) return sheet;
  // Eight cells of 128 make an atlas of 1024 by 128.
  auto atlas = std::make_shared<Texture>(cellSize * n, cellSize);
  atlas->name = "ui/sheet-" + name;
  auto& dst = atlas->pixels();
  // Cleared first because a null or undersized cell leaves part of its square unwritten, which
  // must stay transparent.
  std::fill(dst.begin(), dst.end(), 0);
  for (int i = 0; i < n; ++i) {
    const auto& cell = cells[i];
    // A larger cell is cropped to cellSize and a null one copies nothing. It still gets a sprite
    // below, so later indices do not shift.
    int w = cell ? std::min(cell->width(), cellSize) : 0, h = cell ? std::min(cell->height(), cellSize) : 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c)
          dst[(static_cast<size_t>(y) * atlas->width() + i * cellSize + x) * 4 + c] =
              cell->pixels()[(static_cast<size_t>(y) * cell->width() + x) * 4 + c];
    auto s = Sprite::Create(atlas, Rect{static_cast<float>(i * cellSize), 0, static_cast<float>(cellSize),
                                        static_cast<float>(cellSize)});
    s->name = name + "/" + std::to_string(i);
    sheet->sprites.push_back(s);
  }
  atlas->MarkDirty();
  return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::MakeIcons() {
  // Position here is the sprite index, from 0 for the coin to 7 for the lock. Reordering changes
  // which picture an existing index shows, so new icons belong at the end.
  return FromCells("Icons", kCell, {Coin(), Pizza(), Star(), Clock(), Heart(), Tick(), Cross(), Lock()});
}

}  // namespace platform
