#pragma once
// The shop's pictures, one per item, loaded by address "item0" to "item18": low-poly models
// of what is sold -- a trailer cover, bigger and more trailers, five ovens, the four
// ingredients, range signs with their distances -- built in code and drawn by
// MeshIconPainter (so the loader's worker thread can make them, and headless runs have them).
#include <memory>
#include <string>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace platform {
class Sprite;
}

namespace game {

// What an "item<N>" address holds. (Its own asset type, so it never competes with other
// loaders of plain sprites.)
struct ItemIcon {
  std::shared_ptr<platform::Sprite> sprite;
};

class ItemIcons {
 public:
  static constexpr int kSize = 256;
  static constexpr int kCount = 19;

  // Registers the loader for ItemIcon addresses (idempotent).
  static void RegisterLoader();
  // The item's id from an address ("item7" -> 7); -1 when it is not one.
  static int IdOf(const std::string& address);
  // The picture of item `id`; nullptr for an id that is not sold.
  static std::shared_ptr<platform::Texture> Paint(int id, int size = kSize);
  // The model the picture is drawn from (nullptr for an unknown id).
  static std::shared_ptr<platform::Mesh> Model(int id);
};

}  // namespace game
