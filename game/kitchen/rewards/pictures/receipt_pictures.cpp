#include "game/kitchen/rewards/pictures/receipt_pictures.h"

#include <algorithm>
#include <cmath>

#include "game/kitchen/rewards/pictures/paint_helpers.h"

namespace game::RewardArt {
namespace {

using platform::SpritePainter;
using V = glm::vec2;
using C = glm::vec4;

// The paper's outline: straight sides, zig-zag top and bottom edges.
float PaperSdf(V q, float left, float right, float bottom, float top, float tooth, float depth) {
  float phase = std::fmod(q.x - left, tooth) / tooth;  // 0..1 across one tooth
  float zig = std::abs(phase - 0.5f) * 2.0f;           // 1 at the tips, 0 in the notches
  float topEdge = top - depth * (1.0f - zig);
  float bottomEdge = bottom + depth * (1.0f - zig);
  float dy = std::max(q.y - topEdge, bottomEdge - q.y);
  float dx = std::max(left - q.x, q.x - right);
  return std::max(dx, dy * 0.7f);
}

// A grain of ink missing here and there, so stamps look pressed rather than printed.
float InkGrain(V q) {
  float n = std::sin(q.x * 0.9f + std::sin(q.y * 0.37f) * 3.0f) * std::sin(q.y * 1.1f + std::sin(q.x * 0.23f) * 2.0f);
  return n > 0.82f ? 0.45f : 1.0f;
}

}  // namespace

std::shared_ptr<platform::Sprite> PaintReceiptPaper(const std::string& name) {
  const float W = kPaperWidth, H = kPaperHeight;
  SpritePainter p(kPaperWidth, kPaperHeight);
  const float left = 14, right = W - 14, bottom = 26, top = H - 10, tooth = 28, depth = 14;
  // The shadow falls a little below the paper.
  p.Fill([&](V q) { return PaperSdf(q + V(0, 10), left + 2, right - 2, bottom, top, tooth, depth) + 2.0f; },
         C(0.2f, 0.12f, 0.05f, 0.30f), 12.0f);
  p.FillGradient([&](V q) {
    float d = PaperSdf(q, left, right, bottom, top, tooth, depth);
    float a = std::clamp(0.5f - d, 0.0f, 1.0f);
    // Warm white paper, a touch darker towards the sides as if slightly curled.
    float side = std::abs(q.x / W - 0.5f) * 2.0f;
    float shade = 1.0f - 0.05f * side * side * side;
    return C(1.0f * shade, 0.992f * shade, 0.965f * shade, a);
  });
  return ToSprite(p, name, glm::vec4(0.0f, kPaperBorder, 0.0f, kPaperBorder));
}

std::shared_ptr<platform::Sprite> PaintStar(bool filled, const std::string& name) {
  const int S = 180;
  SpritePainter p(S, S);
  const V c(S * 0.5f, S * 0.5f + 4.0f);
  auto star = [&](float outer) { return StarPolygon(c, outer, outer * 0.5f, 5); };
  if (filled) {
    FillPolygon(p, StarPolygon(c + V(0, -7), 80.0f, 40.0f, 5), C(0.45f, 0.25f, 0.0f, 0.30f), 4.0f);
    FillPolygon(p, star(80.0f), C(0.86f, 0.48f, 0.02f, 1));
    FillPolygon(p, star(68.0f), C(1.00f, 0.78f, 0.12f, 1));
    // The lit upper half of each point: a lighter inner star, offset up.
    FillPolygon(p, StarPolygon(c + V(-3, 6), 48.0f, 24.0f, 5), C(1.0f, 0.90f, 0.45f, 1));
    FillCircle(p, c + V(-18, 22), 8.0f, C(1, 1, 1, 0.8f));
  } else {
    FillPolygon(p, star(80.0f), C(0.89f, 0.85f, 0.80f, 1));
    FillPolygon(p, star(66.0f), C(0.95f, 0.93f, 0.90f, 1));
  }
  return ToSprite(p, name);
}

std::shared_ptr<platform::Sprite> PaintInkStamp(const Mask& word, C ink, int width, int height, const std::string& name) {
  SpritePainter p(width, height);
  const V c(width * 0.5f, height * 0.5f);
  const V half(width * 0.5f - 10.0f, height * 0.5f - 10.0f);
  const float r = std::min(half.x, half.y) * 0.45f;
  p.FillGradient([&](V q) {
    float d = SpritePainter::RoundedBox(q, c, half, r);
    float frame = std::max(d, -d - 9.0f);  // a 9-pixel frame
    float inner = std::max(SpritePainter::RoundedBox(q, c, half - 16.0f, r * 0.7f), -SpritePainter::RoundedBox(q, c, half - 16.0f, r * 0.7f) - 3.0f);
    float a = std::max(std::clamp(0.5f - frame, 0.0f, 1.0f), std::clamp(0.5f - inner, 0.0f, 1.0f));
    if (!word.empty()) {
      int x = static_cast<int>(q.x - (c.x - word.width * 0.5f)), y = static_cast<int>(q.y - (c.y - word.height * 0.5f));
      a = std::max(a, word.At(x, y));
    }
    return C(glm::vec3(ink), ink.a * a * InkGrain(q));
  });
  return ToSprite(p, name);
}

}  // namespace game::RewardArt
