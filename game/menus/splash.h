#pragma once
// The first scene ("Splash"): fixes the frame rate, fits the camera to the screen, shows our
// studio's logo for a little over three seconds and goes on to the menu.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
}

namespace game {

class Splash : public platform::Component {
 public:
  static constexpr float kLogoDelay = 0.2f;
  static constexpr float kLogoTime = 3.0f;

  platform::Ref<platform::GameObject> zennLogo;  // inactive until shown

  // The camera's orthographic size for the screen: on portrait screens 7 at 3:4 to 9 at 9:16,
  // and 9 to 10 from 9:16 to 9:19.5; `current` on a screen wider than tall.
  static float CameraSize(float current);

  void Start() override;
};

}  // namespace game
