#include "game/ride/traffic/loop.h"

#include "game/ride/controller/ride_view.h"

namespace game {

void Loop::Start() {
  if (colliderUp) colliderUp->SetActive(true);
  if (colliderDown) colliderDown->SetActive(false);
}

void Loop::Update() {
  RideView& ride = RideView::current();
  if (!ride.exists()) return;
  float riderX = ride.riderPosition().x, x = transform().position().x;
  if (stage_ == 0) {
    if (riderX > x) stage_ = 1;
  } else if (riderX < x) {
    if (colliderUp && colliderUp->activeSelf()) colliderUp->SetActive(false);
    if (colliderDown && !colliderDown->activeSelf()) colliderDown->SetActive(true);
  }
}

}  // namespace game
