#pragma once
// The main menu's picture: a low-poly diorama of Bruno's pizzeria on its street corner. The
// shop front with its striped awning, name board and rating stars, the "now hiring" sign in
// the window, the delivery bike with its trailer parked at the kerb, the neighbours' houses,
// a lamp post, a tree and the road in front.
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

struct PizzeriaDiorama {
  platform::Ref<platform::GameObject> root;
  // Five stars in a row, 5.4 units apart in the container's parent (the stars' board).
  platform::Ref<platform::GameObject> starContainer;
  // The sign in the shop window; it carries a SignText.
  platform::Ref<platform::GameObject> nowHiring;

  // Builds it in the current scene, tilted towards a camera that looks along +z.
  static PizzeriaDiorama Build();
};

}  // namespace game
