#pragma once
// The bobbing marker over the customer: it rises 0.2 and sinks back once a second and turns
// about the vertical axis once a second, so the rider sees where the ride ends.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "zenn/co.h"

namespace game {

class Marker : public platform::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A marker object (a bright pin) with its Marker, under parent at local position.
  static platform::GameObject* Create(platform::Transform* parent, const glm::vec3& localPosition);

 private:
  Zenn::Co::RoutinePtr bob_;
};

}  // namespace game
