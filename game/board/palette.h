#pragma once
// The three colour sets of an order card: `blank` for an empty card, `green` for an order
// the player can take, `red` for one the shop must help with first. Each has a light tone
// (texts), a medium one (the card) and a dark one (the price band).
#include <glm/glm.hpp>

#include "game/data/orders.h"

namespace game {

struct Orders::Palette {
  glm::vec4 light{1.0f}, medium{1.0f}, dark{1.0f};

  static Palette Blank() { return {{0.9f, 0.9f, 0.9f, 1.0f}, {0.7f, 0.63f, 0.7f, 1.0f}, {0.55f, 0.47f, 0.55f, 1.0f}}; }
  static Palette Green() { return {{0.9f, 1.0f, 0.9f, 1.0f}, {0.45f, 0.75f, 0.46f, 1.0f}, {0.31f, 0.627f, 0.23f, 1.0f}}; }
  static Palette Red() { return {{1.0f, 0.9f, 0.9f, 1.0f}, {0.75f, 0.47f, 0.45f, 1.0f}, {0.62f, 0.3f, 0.23f, 1.0f}}; }

  bool operator==(const Palette&) const = default;
};

}  // namespace game
