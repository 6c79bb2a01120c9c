#pragma once
// The player's hand holding a phone with the pizzeria's app, in the lower part of the menu.
// It sways gently (each axis of its rotation drifts on Perlin noise) and drops out of view,
// once, when the order board opens over the menu.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

namespace game {

class HandHoldingPhone : public platform::Component {
 public:
  // One axis of the sway: -size + 2 size n, n the noise at (seconds in the scene × speed, seed).
  struct Axis {
    float size = 0.0f;  // degrees
    float speed = 0.0f;
    float seed = 0.0f;
    float Get() const;
  };

  static constexpr float kShownY = -4.3f;
  static constexpr float kHiddenY = -12.0f;
  static constexpr float kOutTime = 0.3f;

  Axis x{3.0f, 0.35f, 0.3f}, y{4.0f, 0.27f, 4.7f}, z{2.5f, 0.31f, 9.1f};
  bool animated = false;  // it has animated out

  inline static platform::Ref<HandHoldingPhone> instance;

  // Builds the hand and phone under `parent` at world height kShownY.
  static HandHoldingPhone* Build(const glm::vec3& position);

  // After one frame, moves down from kShownY to kHiddenY over 0.3 s (ease in); only once.
  void AnimateOut();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
