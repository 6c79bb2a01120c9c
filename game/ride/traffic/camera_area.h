#pragma once
// A stretch of road the ride camera frames as a whole: while the rider is inside the area's
// trigger the camera holds the area's own position at zoom `size` instead of following.
#include "platform/core/component.h"

namespace game {

class CameraArea : public platform::Component {
 public:
  float size = 10.0f;  // orthographic size while the rider is inside

  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  void OnDestroy() override;

 private:
  // The rider's body is the collider tagged "Player" named "Mario".
  static bool IsRider(const platform::Collider2D& other);
};

}  // namespace game
