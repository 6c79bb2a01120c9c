/*
 * Switches objects on and off, skipping null ones, and looks up an object's direct children.
 */
#include "zenn/edge_helpers_hierarchy.h"

#include "platform/core/debug.h"

namespace Zenn::EdgeHelpers {

void Activate(platform::GameObject* g) {
  if (g) g->SetActive(true);
}
void Deactivate(platform::GameObject* g) {
  if (g) g->SetActive(false);
}

void ShowAndHideOthers(const std::vector<platform::GameObject*>& list, int id) {
  // Everything goes off before the index is checked, so an index outside the list leaves nothing
  // in it showing. The chosen object, if it was active, is switched off and on again.
  for (auto* g : list) Deactivate(g);
  if (id < 0 || id >= static_cast<int>(list.size())) {
    platform::Debug::LogError("Error - ShowAndHideOthers - index " + std::to_string(id) + " is outside the list of " +
                              std::to_string(list.size()));
    return;
  }
  Activate(list[id]);
}

std::vector<platform::Transform*> GetChildren(const platform::Transform& trans) { return trans.children(); }

std::vector<platform::GameObject*> GetChildren(const platform::GameObject& g) {
  std::vector<platform::GameObject*> out;
  for (auto* c : g.transform().children()) out.push_back(c->gameObject());
  return out;
}

platform::GameObject* GetChild(const platform::GameObject& g, int id) {
  // The child is checked before its object is read, and a null result can go straight to Activate
  // or Deactivate.
  platform::Transform* c = g.transform().GetChild(id);
  return c ? c->gameObject() : nullptr;
}

platform::GameObject* GetChild(const platform::GameObject& g, const std::string& name) {
  for (auto* c : g.transform().children())
    if (c->gameObject()->name == name) return c->gameObject();
  return nullptr;
}

}  // namespace Zenn::EdgeHelpers
