#pragma once
// Words painted on a sign in the 3D world: a sprite in the object's x-y plane (facing -z),
// `height` world units tall, narrowed to `maxWidth` when the text is too long for the board.
#include <string>

#include "game/menus/text_sprite.h"
#include "platform/core/component.h"

namespace game {

class SignText : public platform::Component {
 public:
  TextSprite::Style style;
  float height = 0.5f;    // world units, of the text's line box
  float maxWidth = 0.0f;  // 0: any width

  void SetText(const std::string& text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace game
