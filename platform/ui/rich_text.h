#pragma once
// The rich-text markup of UI texts, parsed into styled characters and inline pictures.
//   <b>..</b>            bolder (the bold face; on bold text, heavier still)
//   <i>..</i>            italic (slanted)
//   <color=#rgb|#rgba|#rrggbb|#rrggbbaa|name>..</color>   (quotes allowed)
//   <size=N>, <size=N%>, <size=+N>/<size=-N>, <size=Nem> .. </size>
//   <cspace=N>, <cspace=Nem> .. </cspace>   extra space after each character
//   <mspace=N>, <mspace=Nem> .. </mspace>   every character in a cell of that width, centred
//                        (mono-spaced figures: columns of prices line up)
//   <alpha=#aa>          alpha of what follows (until the next colour or alpha tag)
//   <sprite=N>, <sprite=N tint>, <sprite index=N>, <sprite="sheet" index=N>  inline picture
//   <br>                 line break
// Tags nest; a tag that is not one of these (or has a bad value) is shown as written.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RichText {
 public:
  struct SizeSpec {
    enum class Mode { Scale, Absolute, Add } mode = Mode::Scale;
    float value = 1.0f;
    float Resolve(float base) const {
      switch (mode) {
        case Mode::Absolute: return value;
        case Mode::Add: return base + value;
        case Mode::Scale: break;
      }
      return base * value;
    }
  };
  struct Style {
    int bold = 0;                 // nesting depth of <b>
    bool italic = false;
    bool hasColor = false;        // a <color> is in effect (else the text's own colour)
    glm::vec3 color{1.0f};
    float alpha = 1.0f;           // from <color> with alpha or <alpha>
    SizeSpec size;                // relative to the text's font size
    float cspace = 0.0f;          // canvas units
    float cspaceEm = 0.0f;        // em of the character's size
    float mspace = 0.0f;          // canvas units; 0: the font's own advance
    float mspaceEm = 0.0f;        // em of the character's size
  };
  struct Item {
    enum class Kind { Char, Sprite, LineBreak } kind = Kind::Char;
    uint32_t codepoint = 0;
    int spriteIndex = -1;
    bool tint = false;
    std::string sheet;            // empty: the text's sheet
    Style style;
  };

  static std::vector<Item> Parse(std::string_view text, bool richText = true);
  // Colours by markup value ("#ff8800", "red"); false when not a colour.
  static bool ParseColor(std::string_view value, glm::vec4& out);
  // UTF-8 helpers.
  static std::vector<uint32_t> DecodeUtf8(std::string_view text);
  static std::string StripTags(std::string_view text);
};

}  // namespace platform
