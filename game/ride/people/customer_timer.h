#pragma once
// The customer's countdown ring: once the camera comes within 30 units it empties over
// `duration` seconds, its colour running through `gradient` (full ring at time 1, empty at 0).
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/gradient.h"

namespace game {

class CustomerTimer : public platform::Component {
 public:
  float i = 1.0f;  // remaining fraction
  platform::Gradient gradient = DefaultGradient();
  float duration = 10.0f;
  // Red when empty, orange half way, green when full.
  static platform::Gradient DefaultGradient();
  static constexpr float kSize = 1.0f;  // world units across

  void Start() override;
  void Update() override;

  // A ring object (sprite with the ring material) with its timer, under parent.
  static platform::GameObject* Create(platform::Transform* parent, const glm::vec3& localPosition);
};

}  // namespace game
