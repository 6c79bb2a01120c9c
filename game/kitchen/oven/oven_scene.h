#pragma once
// Builds the scenes "Oven" and "OvenQuick" (registered by the kitchen's scenes).
namespace game {
void BuildOvenScene();
void BuildOvenQuickScene();
}
