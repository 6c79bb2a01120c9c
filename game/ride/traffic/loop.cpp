#include "game/ride/traffic/loop.h"

#include "game/ride/controller/ride_view.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

namespace {

// Whether a trailer of the scene's bike is still on the way in: past the loop's foot and
// below its middle, climbing the far side, where only the entry collider holds it.
bool TrailerOnTheWayIn(float loopX, float middleY) {
  Bike* bike = Bike::instance.get();
  if (!bike || bike->dead) return false;
  for (const auto& ref : bike->trailers) {
    const Trailer* t = ref.get();
    if (!t || !t->gameObject()->activeInHierarchy()) continue;
    for (const platform::Rigidbody2D* body : {t->trailerPhysics.frame.get(), t->trailerPhysics.wheel.get()})
      if (body && body->position().x > loopX && body->position().y < middleY) return true;
  }
  return false;
}

}  // namespace

void Loop::Start() {
  if (colliderUp) colliderUp->SetActive(true);
  if (colliderDown) colliderDown->SetActive(false);
}

void Loop::Update() {
  RideView& ride = RideView::current();
  if (!ride.exists()) return;
  float riderX = ride.riderPosition().x, x = transform().position().x;
  float middle = transform().position().y + radius;
  bool goneDown = colliderDown && colliderDown->activeSelf();
  if (stage_ == 0) {
    if (riderX > x) stage_ = 1;
  } else if (riderX < x && !goneDown && ride.riderPosition().y < middle) {
    // Back on the near side low down: too slow to make it round, he rolled back along the
    // bottom, where only the way in holds him and his trailers. The loop is as it was for
    // the next try.
    stage_ = 0;
  } else if (riderX < x) {
    // The way down comes as soon as the rider is over the top; the way in goes once the
    // trailers behind have left it too (the way down does not hold the far side's lower
    // quarter), and always before the rider is back at the bottom where the two cross.
    if (!goneDown && colliderDown) colliderDown->SetActive(true);
    bool riderDown = ride.riderPosition().y < middle - 0.7f * radius;
    if (colliderUp && colliderUp->activeSelf() && (riderDown || !TrailerOnTheWayIn(x, middle)))
      colliderUp->SetActive(false);
  }
}

}  // namespace game
