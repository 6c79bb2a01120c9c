#pragma once
// The number key beside each plate, shown while the kitchen is played with the keys or a
// controller: a small dark disc with the digit that taps that plate (1 for the first in the
// plates' order); the plate the arrows or the D-pad chose has a yellow one. It shows only
// while the plates are out and full, and never takes a touch.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class PizzaPrep;

class PlateKeyLabels : public platform::Component {
 public:
  platform::Ref<PizzaPrep> prep;

  // Makes the overlay canvas with one label per plate (call once the plates exist).
  static PlateKeyLabels* Build(PizzaPrep& prep);

  void LateUpdate() override;

  struct Label {
    platform::Ref<platform::Image> disc;
    platform::Ref<platform::Text> digit;
  };
  std::vector<Label> labels;  // one per shown plate, in order
};

}  // namespace game
