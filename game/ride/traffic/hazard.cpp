/*
 * Keeps one shared list of hazards, with each in it at most once.
 */
#include "game/ride/traffic/hazard.h"

#include <algorithm>

namespace game {
namespace {

std::vector<Hazard*>& Registry() {
  static std::vector<Hazard*> all;
  return all;
}

}  // namespace

// Unregistering here too keeps a destroyed hazard's pointer out of the list.
Hazard::~Hazard() { UnregisterHazard(); }

const std::vector<Hazard*>& Hazard::All() { return Registry(); }

void Hazard::RegisterHazard() {
  // The flag makes a repeated call harmless, so no hazard is listed twice.
  if (registered_) return;
  Registry().push_back(this);
  registered_ = true;
}

void Hazard::UnregisterHazard() {
  if (!registered_) return;
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  registered_ = false;
}

}  // namespace game
