#pragma once
// The pictures a text can show inline with <sprite=N> (or <sprite=N tint>, which tints the
// picture with the text's current colour). A sheet is registered under a name; texts use the
// default sheet unless they name another. The built-in default "Icons" is drawn procedurally:
//   0 coin, 1 pizza, 2 star, 3 clock, 4 heart, 5 tick, 6 cross, 7 lock
// Each picture sits on the baseline, `scale` em high, lowered by `baselineOffset` em.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"

namespace platform {

class SpriteSheet {
 public:
  std::string name;
  std::vector<std::shared_ptr<Sprite>> sprites;
  float scale = 1.0f;             // height in em
  float baselineOffset = 0.12f;   // em below the baseline
  float spacing = 0.06f;          // em added to the advance

  const Sprite* Get(int index) const {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index].get() : nullptr;
  }

  // Sheets by name. Registering a name again replaces the sheet.
  static void Register(std::shared_ptr<SpriteSheet> sheet);
  static std::shared_ptr<SpriteSheet> Find(const std::string& name);
  static void SetDefault(const std::string& name);
  // The default sheet (the built-in "Icons" unless set otherwise).
  static std::shared_ptr<SpriteSheet> Default();

  // Packs pictures of equal cell size side by side into one texture (one batch per text).
  static std::shared_ptr<SpriteSheet> FromCells(const std::string& name, int cellSize,
                                                const std::vector<std::shared_ptr<Texture>>& cells);
  static std::shared_ptr<SpriteSheet> MakeIcons();
};

}  // namespace platform
