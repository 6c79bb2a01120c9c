#pragma once
// Text painted into a texture, for words that stand in the 3D world (the shop's sign, the
// window's sign, the splash's tag line): laid out by the UI's text layout in the game's font,
// optionally with a soft outline, on a transparent background.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace game {

class TextSprite {
 public:
  struct Style {
    float pixelSize = 96.0f;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: none
    int outline = 0;                                 // pixels
    float characterSpacing = 0.0f;                   // 1/100 em
  };

  // The text (rich-text markup allowed) on one line, with `margin` pixels round it. Never
  // nullptr; an empty text gives a small transparent texture.
  static std::shared_ptr<platform::Texture> Render(const std::string& text, const Style& style, int margin = 8);
};

}  // namespace game
