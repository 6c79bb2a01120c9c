#pragma once
// A staged kitchen sequence played from the keyboard (scene "AngryPizzaPrep"), for showing
// the game: a demanding customer's speech bubbles over a pizza that the person at the keys
// tops. T puts the tomato on (emptying its plate), C the cheese, and every H piles on more
// meat; the customer's bubble moves on at the 1st, 3rd, 5th and 9th helping of meat.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

class AngryPizzaPrep : public platform::Component {
 public:
  platform::Ref<platform::MeshRenderer> tomatoPizza, cheesePizza, meatPizza;  // layers on the pizza
  platform::Ref<platform::MeshRenderer> tomatoPlate, cheesePlate;              // the plates' contents
  std::shared_ptr<platform::Mesh> emptyPlate;
  std::vector<std::shared_ptr<platform::Mesh>> meatSprites;  // the meat in growing amounts
  std::vector<platform::Ref<platform::GameObject>> bubbles;

  void Start() override;
  void Update() override;
  int meatId() const { return meatId_; }
  int bubbleId() const { return bubbleId_; }

 private:
  void NextBubble();
  int meatId_ = 0;
  int bubbleId_ = 0;
};

}  // namespace game
