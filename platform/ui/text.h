#pragma once
// A UI text label with rich-text markup (see rich_text.h), laid out in the element's rect.
// The layout is cached and rebuilt only when the text, a setting, the rect or the drawing
// density changes; colour and alpha changes (fades) never relayout.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace platform {

class Text : public Graphic {
 public:
  Text() { color = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f); }

  std::string text;
  float fontSize = 36.0f;
  bool bold = true;                // the game's face is the bold one; <b> goes heavier
  bool heavy = false;              // titles and button labels: heavier still, as <b> on bold text
  bool italic = false;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  bool autoSize = false;           // largest size in [fontSizeMin, fontSizeMax] that fits
  float fontSizeMin = 18.0f, fontSizeMax = 72.0f;
  float lineSpacing = 1.0f;        // multiple of the font's line height
  float characterSpacing = 0.0f;   // 1/100 em
  bool richText = true;
  std::shared_ptr<SpriteSheet> spriteSheet;  // nullptr: the default sheet

  void SetText(const std::string& t) { text = t; }

  void PopulateMesh(UiMesh& mesh, const UiBuildContext& ctx) override;

  // The layout for the current rect at a density (default: the density of the last draw).
  const TextLayout& Layout(std::optional<float> pixelsPerUnit = std::nullopt);
  // Width and height the text needs at fontSize; with maxWidth > 0 it wraps there.
  glm::vec2 GetPreferredSize(float maxWidth = 0.0f);
  float preferredWidth() { return GetPreferredSize().x; }
  float preferredHeight();
  // The size the last layout settled on (auto-size).
  float fontSizeUsed() { return Layout().fontSize; }

 private:
  TextSettings Settings(float ppu) const;
  struct Key {
    std::string text;
    TextSettings settings;
    glm::vec2 box{0};
    bool richText = true;
  };
  bool SameKey(const Key& k) const;

  Key key_;
  bool hasLayout_ = false;
  TextLayout layout_;
  float lastPpu_ = 1.0f;
};

}  // namespace platform
