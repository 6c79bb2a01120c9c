#pragma once
// What the executable asks of the game: its scenes, its first scene, and its part of the
// run summary. Keeps app/ free of game details.
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Connects the toolkit to the game's settings (sound and haptics switches of the profile).
void Initialise();
// Registers every scene of the game with the scene manager.
void RegisterScenes();
// "Splash" once the game has it; until then the sandbox.
std::string DefaultFirstScene();
// Adds the game's fields ("profile", and "ride" during a ride) to the summary object.
void FillSummary(nlohmann::ordered_json& summary);
// Replaces the saved profile by a fresh one and saves it. False when it cannot be saved.
bool ResetSave();

}  // namespace game
