#include "game/menus/sign_text.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void SignText::SetText(const std::string& text) {
  text_ = text;
  const int margin = 8;
  auto texture = TextSprite::Render(text, style, margin);
  // The line box (without the margin) is `height` tall; the margin scales with it.
  const float linePixels = std::max(1.0f, static_cast<float>(texture->height() - 2 * (margin + style.outline)));
  float ppu = linePixels / std::max(0.01f, height);
  if (maxWidth > 0.0f && texture->width() / ppu > maxWidth) ppu = texture->width() / maxWidth;
  auto* r = gameObject()->GetComponent<platform::SpriteRenderer>();
  if (!r) r = gameObject()->AddComponent<platform::SpriteRenderer>();
  r->sprite = platform::Sprite::Create(texture, {}, {0.5f, 0.5f}, ppu);
}

}  // namespace game
