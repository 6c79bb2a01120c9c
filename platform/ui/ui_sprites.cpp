/*
 * Supplies UI sprites by name from one shared registry. A lookup tries the registry, then the
 * procedural built-ins, then a PNG among the resources, and stores what it finds so that later
 * lookups share the same sprite. The shapes are described by signed distances, negative inside, in
 * painters that run later, so they capture their values by copy.
 */
#include "platform/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "platform/ui/sprite_painter.h"

namespace platform {
namespace {

std::map<std::string, std::shared_ptr<Sprite>>& Registry() {
  static std::map<std::string, std::shared_ptr<Sprite>> r;
  return r;
}

// Renames the sprite and its texture in place; the sprite must not be null.
std::shared_ptr<Sprite> Named(std::shared_ptr<Sprite> s, const std::string& name) {
  s->name = name;
  if (s->texture) s->texture->name = "ui/" + name;
  return s;
}

std::shared_ptr<Sprite> MakeBuiltIn(const std::string& name) {
  if (name == "White") {
    // A constant distance of -10 counts as deep inside everywhere, so the whole canvas is filled.
    auto tex = SpritePainter::Deferred(4, 4, name, [](SpritePainter& p) { p.Fill([](glm::vec2) { return -10.0f; }, glm::vec4(1.0f)); });
    return Named(Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f, glm::vec4(1.0f)), name);
  }
  if (name == "RoundedRect") return Named(UiSprites::MakeRoundedRect(64), name);
  if (name == "RoundedRectOutlined") return Named(UiSprites::MakeRoundedRect(64, 10, 0.72f), name);
  if (name == "RoundedOutline") return Named(UiSprites::MakeRoundedRect(64, 10, 1.0f, false), name);
  if (name == "RoundedShadow") return Named(UiSprites::MakeRoundedShadow(64, 24, 0.35f), name);
  if (name == "Circle") return Named(UiSprites::MakeCircle(64), name);
  if (name == "CircleOutline") return Named(UiSprites::MakeCircle(64, 10), name);
  if (name == "Pill") return Named(UiSprites::MakeRoundedRect(128), name);
  if (name == "Glow") {
    return Named(Sprite::Create(SpritePainter::Deferred(128, 128, name, [](SpritePainter& p) {
                   p.FillGradient([](glm::vec2 q) {
                     float d = glm::length(q - glm::vec2(64.0f)) / 64.0f;
                     float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                     // Squaring softens the falloff: halfway to the edge the alpha is 0.25, and
                     // the clamp keeps the corners at 0.
                     return glm::vec4(1.0f, 1.0f, 1.0f, a * a);
                   });
                 })),
                 name);
  }
  if (name == "GradientVertical") {
    return Named(Sprite::Create(SpritePainter::Deferred(4, 128, name, [](SpritePainter& p) {
                   p.FillGradient([](glm::vec2 q) { return glm::vec4(1.0f, 1.0f, 1.0f, 1.0f - q.y / 128.0f); });
                 })),
                 name);
  }
  return nullptr;
}

}  // namespace

// Has reads this list and Get uses MakeBuiltIn, so a new built-in must be added to both.
std::vector<std::string> UiSprites::BuiltInNames() {
  return {"White", "RoundedRect", "RoundedRectOutlined", "RoundedOutline", "RoundedShadow",
          "Circle", "CircleOutline", "Glow", "Pill", "GradientVertical"};
}

std::shared_ptr<Sprite> UiSprites::MakeRoundedRect(float radius, float outline, float rimShade, bool fill) {
  radius = std::max(radius, 1.0f);
  // Radius 64 gives a canvas of 132: one clear pixel and a 64 pixel corner on each side, and 2
  // pixels in the middle. The border of 65 computed below leaves exactly those 2 to stretch.
  int size = static_cast<int>(std::ceil(radius)) * 2 + 4;
  glm::vec2 c(size * 0.5f), half(size * 0.5f - 1.0f);  // one clear pixel around for filtering
  // Painted when first drawn: the canvas pixels are all a headless run never needs.
  auto tex = SpritePainter::Deferred(size, size, "ui/rounded", [=](SpritePainter& p) {
    auto box = [=](glm::vec2 q) { return SpritePainter::RoundedBox(q, c, half, radius); };
    if (fill) p.Fill(box, glm::vec4(1.0f));
    if (outline > 0) {
      glm::vec4 rim(rimShade, rimShade, rimShade, 1.0f);
      // Keeps only the band within `outline` of the edge. With an outline of 10, a distance of -4
      // gives max(-4, -6) = -4, inside; -15 gives max(-15, 5) = 5, outside. It is painted after
      // the fill, so the rim covers it.
      p.Fill([=](glm::vec2 q) { float d = box(q); return std::max(d, -d - outline); }, rim);
    }
  });
  float b = std::ceil(radius) + 1.0f;
  return Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f, glm::vec4(b));
}

std::shared_ptr<Sprite> UiSprites::MakeRoundedShadow(float radius, float margin, float shadowAlpha) {
  // The shadow falls a little below the panel, so the bottom margin is larger.
  float drop = margin * 0.5f;
  int r = static_cast<int>(std::ceil(radius)), m = static_cast<int>(std::ceil(margin));
  // Radius 64 and margin 24 give a drop of 12, a canvas of 180 by 192 and a body from (25, 37) to
  // (155, 167).
  int w = 2 * (r + m) + 4, h = 2 * (r + m) + 4 + static_cast<int>(drop);
  float bottom = m + drop + 1.0f;
  glm::vec2 bodyMin(m + 1.0f, bottom), bodyMax(w - m - 1.0f, h - m - 1.0f);
  glm::vec2 c = (bodyMin + bodyMax) * 0.5f, half = (bodyMax - bodyMin) * 0.5f;
  auto tex = SpritePainter::Deferred(w, h, "ui/rounded-shadow", [=](SpritePainter& p) {
    // Painted first so the body covers its middle. Adding a quarter of the margin to the distance
    // shrinks the shadow's shape, by 6 pixels for a margin of 24.
    p.Fill([=](glm::vec2 q) { return SpritePainter::RoundedBox(q, c - glm::vec2(0, drop), half, radius) + margin * 0.25f; },
           glm::vec4(0, 0, 0, shadowAlpha), margin);
    p.Fill([=](glm::vec2 q) { return SpritePainter::RoundedBox(q, c, half, radius); }, glm::vec4(1.0f));
  });
  // Left, bottom, right, top: each side spans its margin plus the corner. The example above gives
  // 89, 101, 89, 89, leaving a 2 by 2 pixel centre to stretch.
  glm::vec4 border(bodyMin.x + r, bottom + r, bodyMin.x + r, m + 1.0f + r);
  return Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f, border);
}

std::shared_ptr<Sprite> UiSprites::MakeCircle(float radius, float outline) {
  // The extra 2 leave one clear pixel on each side: radius 64 gives a canvas of 130.
  int size = static_cast<int>(std::ceil(radius)) * 2 + 2;
  glm::vec2 c(size * 0.5f);
  return Sprite::Create(SpritePainter::Deferred(size, size, "ui/circle", [=](SpritePainter& p) {
    if (outline > 0)
      p.Fill([=](glm::vec2 q) { float d = SpritePainter::CircleSdf(q, c, radius); return std::max(d, -d - outline); },
             glm::vec4(1.0f));
    else
      p.Fill([=](glm::vec2 q) { return SpritePainter::CircleSdf(q, c, radius); }, glm::vec4(1.0f));
  }));
}

std::shared_ptr<Sprite> UiSprites::Get(const std::string& name) {
  auto& reg = Registry();
  // Checked first, so a registered sprite takes the place of a built-in or file of the same name.
  if (auto it = reg.find(name); it != reg.end()) return it->second;
  std::shared_ptr<Sprite> s = MakeBuiltIn(name);
  if (!s) {
    std::string path = "sprites/" + name + ".png";
    if (Resources::Exists(path))
      if (auto tex = Texture::LoadFile(Resources::PathOf(path).string())) s = Named(Sprite::Create(tex), name);
  }
  if (!s) {
    Debug::LogError("Error - UI sprite '" + name + "' not found (no built-in, registered or content/sprites/ file)");
    // A failure is not stored, so a later call searches again and finds a sprite registered in the
    // meantime.
    return nullptr;
  }
  reg[name] = s;
  return s;
}

bool UiSprites::Has(const std::string& name) {
  if (Registry().count(name)) return true;
  auto names = BuiltInNames();
  if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  return Resources::Exists("sprites/" + name + ".png");
}

void UiSprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
  if (!sprite) {
    // Registering null forgets the name, and the next Get builds or loads it afresh. Holders of
    // the old sprite keep it alive.
    Registry().erase(name);
    return;
  }
  Registry()[name] = std::move(sprite);
}

}  // namespace platform
