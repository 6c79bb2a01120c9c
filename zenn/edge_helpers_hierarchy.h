#pragma once
// Activation and hierarchy shortcuts. A null object is ignored (a handle whose object went
// away reads as null, and switching "nothing" off is not worth a crash).
// GetSpriteRenderer is in edge_helpers_ui.h.
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace Zenn::EdgeHelpers {

// Plain functions so routine chains can take them as ready-made actions.
void Activate(platform::GameObject* g);
void Deactivate(platform::GameObject* g);
// Deactivates every object of the list, then activates the one at index id (an index
// outside the list is logged and leaves them all inactive).
void ShowAndHideOthers(const std::vector<platform::GameObject*>& list, int id);

// Direct children, in order.
std::vector<platform::Transform*> GetChildren(const platform::Transform& trans);
std::vector<platform::GameObject*> GetChildren(const platform::GameObject& g);
// The direct child at index id, or nullptr when there is none.
platform::GameObject* GetChild(const platform::GameObject& g, int id);
// The first direct child with that name, or nullptr.
platform::GameObject* GetChild(const platform::GameObject& g, const std::string& name);

}  // namespace Zenn::EdgeHelpers
