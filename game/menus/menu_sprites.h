#pragma once
// Pictures the menu's window template names, painted once per run: "MenuCog" (the settings
// button's cog).
namespace game {

class MenuSprites {
 public:
  static void EnsureRegistered();
};

}  // namespace game
