/*
 * Paints the phone's picture on a 300 by 600 canvas with y up, working from back to front so that
 * later shapes cover earlier ones. The shapes go through SpritePainter first; the canvas then
 * becomes a texture, and the two captions are blended straight into its pixels. The finished
 * texture is kept in a function static, so later calls return the same shared object and a change
 * made through one holder shows for the others.
 */
#include "game/menus/phone_screen.h"

#include <algorithm>
#include <cmath>

#include "game/menus/text_sprite.h"
#include "platform/ui/sprite_painter.h"

namespace game {
namespace {

using glm::vec2;
using glm::vec4;
using platform::SpritePainter;

vec4 Rgb(int hex, float a = 1.0f) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

// Lays a text picture over the screen's pixels, centred at `centre` (pixels, y up).
void Blit(std::vector<uint8_t>& dst, int dw, int dh, const platform::Texture& src, vec2 centre) {
  const int x0 = static_cast<int>(std::lround(centre.x - src.width() * 0.5f));
  const int y0 = static_cast<int>(std::lround(centre.y - src.height() * 0.5f));
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      int dx = x0 + x, dy = y0 + y;
      // Clipping is done for each pixel, so text that is too wide or sits near an edge loses its
      // overhang instead of writing outside the buffer.
      if (dx < 0 || dy < 0 || dx >= dw || dy >= dh) continue;
      const uint8_t* s = &src.pixels()[(static_cast<size_t>(y) * src.width() + x) * 4];
      uint8_t* d = &dst[(static_cast<size_t>(dy) * dw + dx) * 4];
      float a = s[3] / 255.0f;
      // Colours are mixed by the text's alpha: white at alpha 128 over a green channel of 57 gives
      // 128 + 28, so 156. The target's own alpha is left as it was.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::lround(s[c] * a + d[c] * (1.0f - a)));
    }
}

// A circle, a rounded box and a polygon painted only within their own bounds.
void Circle(SpritePainter& p, vec2 c, float r, vec4 colour) {
  p.FillWithin(c - vec2(r + 2), c + vec2(r + 2), [=](vec2 q) { return SpritePainter::CircleSdf(q, c, r); }, colour);
}
void Rounded(SpritePainter& p, vec2 c, vec2 half, float r, vec4 colour) {
  p.FillWithin(c - half - vec2(2), c + half + vec2(2), [=](vec2 q) { return SpritePainter::RoundedBox(q, c, half, r); },
               colour);
}

}  // namespace

std::shared_ptr<platform::Texture> PhoneScreen::Texture() {
  static std::shared_ptr<platform::Texture> cached;
  if (cached) return cached;
  const float W = kWidth, H = kHeight;
  SpritePainter p(kWidth, kHeight);
  p.FillGradient([](vec2) { return Rgb(0xfff8ec); });
  // Header.
  Rounded(p, {W / 2, H - 45}, {W / 2, 45}, 0, Rgb(0xe0392b));
  // The pizza: crust, sauce, cheese, basil.
  const vec2 c(W / 2, H - 205);
  Circle(p, c, 105, Rgb(0xe2a85c));
  Circle(p, c, 90, Rgb(0xd9442e));
  for (int i = 0; i < 7; ++i) {
    float a = 6.2831853f * i / 7.0f;
    // Odd blobs sit at 48 pixels and even ones at 58; as seven is odd, the last and the first are
    // neighbours at the same distance.
    vec2 at = c + vec2(std::cos(a), std::sin(a)) * (i % 2 ? 48.0f : 58.0f);
    Circle(p, at, 19, Rgb(0xfff1cf));
  }
  Circle(p, c, 20, Rgb(0xfff1cf));
  for (int i = 0; i < 4; ++i) {
    float a = 6.2831853f * i / 4.0f + 0.7f;
    vec2 at = c + vec2(std::cos(a), std::sin(a)) * 32.0f;
    Rounded(p, at, {11, 6}, 5, Rgb(0x3c9a3c));
  }
  // Five stars under the pizza.
  for (int s = 0; s < 5; ++s) {
    vec2 at(W / 2 + (s - 2) * 44.0f, H - 350);
    std::vector<vec2> pts;
    for (int i = 0; i < 10; ++i) {
      // Starting at a quarter turn puts the first point straight up; ten corners 36 degrees apart
      // then alternate between the outer and inner radius.
      float a = 1.5707963f + 3.14159265f * i / 5.0f;
      float r = i % 2 ? 8.0f : 18.0f;
      pts.push_back(at + vec2(std::cos(a), std::sin(a)) * r);
    }
    p.FillWithin(at - vec2(20), at + vec2(20), [&](vec2 q) { return SpritePainter::PolygonSdf(q, pts); }, Rgb(0xffc21f));
  }
  // Order lines and the green button.
  for (int i = 0; i < 2; ++i)
    Rounded(p, {W / 2, H - 410 - i * 46.0f}, {115, 16}, 12, Rgb(0xeadfd3));
  // The corner radius equals the half height, which makes the ends full half circles.
  Rounded(p, {W / 2, 62}, {110, 34}, 34, Rgb(0x52c44f));

  auto tex = p.ToTexture("Phone Screen");
  TextSprite::Style header;
  header.pixelSize = 40;
  header.color = Rgb(0xffffff);
  Blit(tex->pixels(), kWidth, kHeight, *TextSprite::Render("Bruno\u2019s Pizza", header, 2), {W / 2, H - 45});
  TextSprite::Style button = header;
  button.pixelSize = 30;
  Blit(tex->pixels(), kWidth, kHeight, *TextSprite::Render("ORDERS", button, 2), {W / 2, 62});
  // The captions were written after the texture was made, so it has to be told that its pixels
  // changed.
  tex->MarkDirty();
  cached = tex;
  return tex;
}

}  // namespace game
