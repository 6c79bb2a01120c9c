#pragma once
// The presentation sandboxes: "SandboxPopups" (a queue of popups, both message popups and
// the settings popup) and "SandboxTransitions" / "SandboxTransitionsB" (scene changes with
// curtains one way and a spotlight the other, back and forth). Every step is logged. Left
// alone, each popup is pressed for the player after a few seconds, so a headless run walks
// through everything.
#include <glm/glm.hpp>
#include <string>

namespace game {

void RegisterSandboxPresentationScenes();

// A little street under an orthographic camera tagged "MainCamera": a coloured sky, ground,
// houses, trees and a delivery bike's wheels. `warm` picks the evening colours.
void BuildPresentationBackdrop(bool warm = false);
// A big caption across the top of the screen (its own canvas, order 0).
void AddSandboxCaption(const std::string& text);

}  // namespace game
