#pragma once
// On the root of every placed level section: which template it came from and where its
// marked spots are, so the ride's other pieces (the customer, the bike's start, scenery)
// find them without searching by name.
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class LevelSection : public platform::Component {
 public:
  std::string source;      // the template's id
  float distance = 0.0f;   // its record's distance
  // "StartLine" (only in "s0") and "Customer" (only in end sections), children of the section.
  platform::Ref<platform::GameObject> startLine;
  platform::Ref<platform::GameObject> customerSpot;
};

}  // namespace game
