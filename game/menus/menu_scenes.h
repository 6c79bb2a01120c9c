#pragma once
// The scenes of the front of the game: "Splash" (the studio's logo) and "Menu".
namespace game {

void RegisterSplashScene();
void RegisterMenuScene();

}  // namespace game
