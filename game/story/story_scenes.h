#pragma once
// The scenes "Bruno" (the owner's story visits) and "Tutorial" (the job interview).
namespace game {

void RegisterStoryScenes();

}  // namespace game
