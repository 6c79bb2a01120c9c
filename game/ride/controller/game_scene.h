#pragma once
// The ride scene "Game" and what the run needs to know about it.
namespace game {

inline constexpr const char* kGameScene = "Game";

// Registers "Game" with the scene manager.
void RegisterGameScene();
// How many times "Game" has been set up in this run (a crash or a restart sets it up again).
int RidesStarted();

}  // namespace game
