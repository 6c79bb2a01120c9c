#pragma once
// What the executable asks of the game: its scenes, its first scene, and its part of the
// run summary. Keeps app/ free of game details.
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Connects the toolkit to the game's settings (sound and haptics switches of the profile).
void Initialise();
// Just the sound and vibration switches of Initialise: the toolkit asks the profile.
void ConnectProfileSwitches();
// Registers every scene of the game with the scene manager.
void RegisterScenes();
// "Splash": every run starts with the studio's logo (the sandboxes are reached by --scene).
std::string DefaultFirstScene();
// Adds the game's fields ("profile", "ride" during a ride, "kitchen" once a kitchen scene has
// run) to the summary object.
void FillSummary(nlohmann::ordered_json& summary);
// Replaces the saved profile by a fresh one and saves it. False when it cannot be saved.
bool ResetSave();
// A ride from the command line (--order IDS --pizzas N [--autopilot]): makes the order (the
// sections after "s0", the pizzas all of the first available type, pizzaScore 0), starts
// loading its sections and, if asked, hands the pedal to the autopilot. Returns an empty
// string, or one line saying what is wrong with the arguments (nothing is started then).
std::string StartRide(const std::string& sectionIds, int pizzas, bool autopilot);
// The checks of StartRide without starting anything or touching the save (the profile is
// peeked, or a fresh one when the run resets the save): every id names a readable section
// (a broken one is said to be broken, with why) and the pizzas fit the trailers.
std::string CheckRide(const std::string& sectionIds, int pizzas, bool freshProfile);
// The run plays itself (--autopilot): the autopilot rides every ride, and its finger
// (AutoFinger) answers every screen that waits for the player.
void EnableAutopilot();
// Sets the profile's money (--money); saved at the next change of scene, like any change.
void SetMoney(float money);
// Headless runs: the order board's countdowns follow the frame loop's unscaled time instead of
// the wall clock, so runs with a fixed frame step repeat exactly.
void UseFrameClock();
// The scene a ride from the command line begins in ("Game").
std::string RideScene();
// The scene a kitchen run from the command line begins in (--kitchen vip|quick with --order):
// "PizzaPrep" for a VIP order made by hand, "OvenQuick" for an ordinary one; empty otherwise.
std::string KitchenScene(const std::string& kind);

}  // namespace game
