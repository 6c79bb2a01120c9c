/*
 * Publishes the area the rider is in through the shared GameController::currentCameraArea, and
 * withdraws it on exit or destruction.
 */
#include "game/ride/traffic/camera_area.h"

#include "game/ride/controller/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"

namespace game {

bool CameraArea::IsRider(const platform::Collider2D& other) {
  const platform::GameObject* g = other.gameObject();
  return g && g->CompareTag("Player") && g->name == "Mario";
}

void CameraArea::OnTriggerEnter2D(platform::Collider2D& other) {
  if (IsRider(other)) GameController::currentCameraArea = this;
}

void CameraArea::OnTriggerExit2D(platform::Collider2D& other) {
  // If the rider entered another area before leaving this one, that newer area is current and must
  // not be cleared.
  if (IsRider(other) && GameController::currentCameraArea.get() == this) GameController::currentCameraArea.reset();
}

void CameraArea::OnDestroy() {
  if (GameController::currentCameraArea.get() == this) GameController::currentCameraArea.reset();
}

}  // namespace game
