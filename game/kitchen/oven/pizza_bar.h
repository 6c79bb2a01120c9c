#pragma once
// The small pizza-score bar of the kitchen scenes: it springs into view once the pizza has a
// score and follows the order's pizzaScore smoothly, its marker riding along the fill.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace game {

class PizzaBar : public platform::Component {
 public:
  platform::Ref<platform::Image> fill;    // filled horizontally
  platform::Ref<platform::Image> marker;
  static constexpr float kMarkerRange = 350.0f;  // marker x from -350 (score 0) to 350 (score 1)

  void Start() override;
  void Update() override;
  float score() const { return score_; }

 private:
  static float OrderScore();
  float score_ = 0.0f;
  float scoreVelocity_ = 0.0f;
};

}  // namespace game
