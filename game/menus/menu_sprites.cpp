/*
 * Paints a white cog in code and registers it as the UI sprite "MenuCog", doing nothing when that
 * name is already registered.
 */
#include "game/menus/menu_sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/sprite_painter.h"
#include "platform/ui/ui_sprites.h"

namespace game {

void MenuSprites::EnsureRegistered() {
  if (platform::UiSprites::Has("MenuCog")) return;
  using platform::SpritePainter;
  using V = glm::vec2;
  const int size = 128;
  SpritePainter p(size, size);
  const V c(64, 64);
  // Eight rounded teeth round a ring with a hole.
  std::vector<V> teeth;
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * i / n;
    teeth.push_back(c + 46.0f * V(std::cos(a), std::sin(a)));
  }
  p.Fill([&](V q) {
    float d = SpritePainter::CircleSdf(q, c, 42);
    for (const V& t : teeth) {
      V dir = glm::normalize(t - c);
      d = std::min(d, SpritePainter::SegmentSdf(q, c + dir * 36.0f, c + dir * 50.0f, 10));
    }
    // The maximum with the negated circle cuts the hole: at the centre the cog gives -42 and the
    // negated circle 16, so 16 wins and the point counts as outside.
    return std::max(d, -SpritePainter::CircleSdf(q, c, 16));
  }, glm::vec4(1.0f));
  auto sprite = platform::Sprite::Create(p.ToTexture("ui/MenuCog"));
  sprite->name = "MenuCog";
  platform::UiSprites::Register("MenuCog", sprite);
}

}  // namespace game
