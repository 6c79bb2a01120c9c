#pragma once
// Builds the scene "PizzaPrep" (registered by the kitchen's scenes).
namespace game {
void BuildPizzaPrepScene();
}
