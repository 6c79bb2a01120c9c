#pragma once
// Sprites by address (Addressables::LoadAssetAsync<Sprite>). An address names either a
// picture painted in code, registered under that address by the part of the game that owns
// it, or the file content/sprites/<address>.png. Painters run on a loading worker, so they
// may only paint (SpritePainter, Texture pixels): no game objects, no fonts.
//
// Several parts of the game register painters; one loader serves them all.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/sprite.h"

namespace platform {

class SpriteLoader {
 public:
  using Painter = std::function<std::shared_ptr<Sprite>()>;

  // Installs the Addressables loader for Sprite (safe to call more than once).
  static void Install();
  // The painter behind an address; registering an address again replaces its painter.
  static void Register(const std::string& address, Painter painter);
  static void Unregister(const std::string& address);
  static bool Has(const std::string& address);
  // What a load of the address yields (any thread): the painter's sprite, else the PNG,
  // else nullptr with one error line. The sprite is named after the address.
  static std::shared_ptr<Sprite> Load(const std::string& address);
};

}  // namespace platform
