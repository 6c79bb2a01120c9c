#include "game/ride/controller/ride_hud_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/ui/sprite_painter.h"
#include "platform/ui/ui_sprites.h"

namespace game {
namespace {

using platform::SpritePainter;
using V = glm::vec2;
using C = glm::vec4;

constexpr float kPi = 3.14159265358979f;
constexpr int kCell = 128;

// Painted when first drawn (a headless ride never draws them), or ahead on a thread of its
// own when something draws (see Texture::SetPaintAhead).
std::shared_ptr<platform::Sprite> Painted(const std::string& name, void (*paint)(SpritePainter&)) {
  auto s = platform::Sprite::Create(SpritePainter::Deferred(kCell, kCell, "ui/" + name, paint));
  s->name = name;
  return s;
}

// A pizza seen from above; steam over a hot one, frost on a cold one.
// The segments of a wavy wisp of steam rising from (x0, y): worked out once, not per pixel.
template <int N>
std::array<std::pair<V, V>, N> Wisp(float x0, float y) {
  std::array<std::pair<V, V>, N> out;
  for (int i = 0; i < N; ++i) {
    float y0 = y + i * 5.0f, y1 = y0 + 5.0f;
    out[static_cast<size_t>(i)] = {V(x0 + 5 * std::sin(y0 * 0.25f), y0), V(x0 + 5 * std::sin(y1 * 0.25f), y1)};
  }
  return out;
}

void PaintPizzaIcon(SpritePainter& p, int temperature) {
  V c(64, 54);
  const float r = 48;
  C crust = temperature == 2 ? C(0.70f, 0.62f, 0.55f, 1) : C(0.87f, 0.56f, 0.26f, 1);
  C sauce = temperature == 2 ? C(0.66f, 0.36f, 0.38f, 1) : C(0.93f, 0.30f, 0.18f, 1);
  C cheese = temperature == 2 ? C(0.92f, 0.90f, 0.78f, 1) : C(1.0f, 0.86f, 0.36f, 1);
  C topping = temperature == 2 ? C(0.55f, 0.25f, 0.30f, 1) : C(0.78f, 0.12f, 0.10f, 1);
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c + V(0, -4), r); }, C(0, 0, 0, 0.18f), 3);
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, r); }, crust);
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, r - 9); }, sauce);
  p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c, r - 13); }, cheese);
  const V spots[] = {{-16, 14}, {15, 19}, {20, -11}, {-11, -19}, {2, 0}, {-25, -3}};
  for (V s : spots) p.Fill([=](V q) { return SpritePainter::CircleSdf(q, c + s, 7); }, topping);
  if (temperature == 0) {
    // Three wavy wisps rising from the pizza.
    for (int k = -1; k <= 1; ++k) {
      float x0 = 64 + k * 22.0f;
      auto wisp = Wisp<6>(x0, 96);
      p.Fill([=](V q) {
        float d = 1e9f;
        for (auto& [a, b] : wisp) d = std::min(d, SpritePainter::SegmentSdf(q, a, b, 6));
        return d;
      }, C(1, 1, 1, 0.95f));
    }
  } else if (temperature == 1) {
    auto wisp = Wisp<5>(64, 98);
    p.Fill([=](V q) {
      float d = 1e9f;
      for (auto& [a, b] : wisp) d = std::min(d, SpritePainter::SegmentSdf(q, a, b, 6));
      return d;
    }, C(1, 1, 1, 0.8f));
  } else {
    // A snowflake over the top edge.
    V s(98, 96);
    p.Fill([=](V q) { return SpritePainter::CircleSdf(q, s, 22); }, C(0.2f, 0.6f, 1.0f, 1));
    std::array<V, 3> dirs;
    for (int i = 0; i < 3; ++i) {
      float a = i * kPi / 3;
      dirs[static_cast<size_t>(i)] = V(std::cos(a), std::sin(a));
    }
    p.Fill([=](V q) {
      float d = 1e9f;
      for (V dir : dirs) d = std::min(d, SpritePainter::SegmentSdf(q, s - dir * 14.0f, s + dir * 14.0f, 4));
      return d;
    }, C(1, 1, 1, 1));
  }
}

void PaintGear(SpritePainter& p) {
  V c(64, 64);
  std::vector<V> teeth;
  const int n = 8;
  for (int i = 0; i < n * 4; ++i) {
    float a = (i / 4 + (i % 4) * 0.25f) * 2 * kPi / n;  // four corners per tooth
    float rr = (i % 4 == 1 || i % 4 == 2) ? 56.0f : 44.0f;
    teeth.push_back(c + rr * V(std::cos(a), std::sin(a)));
  }
  p.Fill([=](V q) {
    float d = std::min(SpritePainter::PolygonSdf(q, teeth), SpritePainter::CircleSdf(q, c, 46));
    return std::max(d, -SpritePainter::CircleSdf(q, c, 17));
  }, C(1, 1, 1, 1));
}

void PaintRestart(SpritePainter& p) {
  V c(64, 62);
  // Three quarters of a ring, open at the top right, with an arrow head at its end.
  p.Fill([=](V q) {
    V d = q - c;
    float ring = std::abs(glm::length(d) - 36.0f) - 9.0f;
    float a = std::atan2(d.y, d.x);  // -pi..pi
    bool gap = a > 0.15f && a < 1.35f;
    return gap ? 1e3f : ring;
  }, C(1, 1, 1, 1));
  float a = 1.35f;
  V tip = c + 36.0f * V(std::cos(a), std::sin(a));
  V along(-std::sin(a), std::cos(a));   // the ring's direction of travel (counter-clockwise)
  V out(std::cos(a), std::sin(a));
  std::vector<V> head{tip + out * 22.0f, tip - out * 22.0f, tip - along * 26.0f};
  p.Fill([=](V q) { return SpritePainter::PolygonSdf(q, head); }, C(1, 1, 1, 1));
}

// A fingertip pressing down, with a ring where it touches.
void PaintFinger(SpritePainter& p) {
  p.Fill([](V q) { float d = SpritePainter::CircleSdf(q, V(64, 34), 26); return std::max(d, -d - 6); },
         C(1, 1, 1, 0.9f));
  p.Fill([](V q) { return SpritePainter::RoundedBox(q, V(66, 78), V(17, 40), 17); }, C(1.0f, 0.86f, 0.72f, 1));
  p.Fill([](V q) { return SpritePainter::RoundedBox(q, V(66, 52), V(11, 12), 10); }, C(1.0f, 0.95f, 0.9f, 1));
}

bool& Registered() {
  static bool r = false;
  return r;
}

}  // namespace

void RideHudSprites::EnsureRegistered() {
  if (Registered()) return;
  Registered() = true;
  using platform::UiSprites;
  UiSprites::Register("RidePizzaHot", Painted("RidePizzaHot", [](SpritePainter& p) { PaintPizzaIcon(p, 0); }));
  UiSprites::Register("RidePizzaWarm", Painted("RidePizzaWarm", [](SpritePainter& p) { PaintPizzaIcon(p, 1); }));
  UiSprites::Register("RidePizzaCold", Painted("RidePizzaCold", [](SpritePainter& p) { PaintPizzaIcon(p, 2); }));
  UiSprites::Register("RideGear", Painted("RideGear", PaintGear));
  UiSprites::Register("RideRestart", Painted("RideRestart", PaintRestart));
  UiSprites::Register("RideFinger", Painted("RideFinger", PaintFinger));
}

std::array<std::shared_ptr<platform::Sprite>, 3> RideHudSprites::PizzaSprites() {
  EnsureRegistered();
  return {platform::UiSprites::Get("RidePizzaHot"), platform::UiSprites::Get("RidePizzaWarm"),
          platform::UiSprites::Get("RidePizzaCold")};
}

}  // namespace game
