#pragma once
// Builds the staged scene "AngryPizzaPrep" (registered by the kitchen's scenes).
namespace game {
void BuildAngryPizzaPrepScene();
}
