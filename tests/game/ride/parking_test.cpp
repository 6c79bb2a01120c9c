// Parked at the customer, the whole vehicle comes to rest and the physics lets it sleep: no
// body is kept awake by the bike's own per-step work once nothing moves.
#include <gtest/gtest.h>

#include "game/autoplay/auto_finger.h"
#include "game/ride/vehicle/bike.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/ride_harness.h"

namespace {

using ride_support::RideHarness;

int AwakeBodies(int* total) {
  int awake = 0;
  *total = 0;
  for (auto* rb : game::Bike::instance->gameObject()->GetComponentsInChildren<platform::Rigidbody2D>()) {
    if (rb->bodyType() == platform::RigidbodyType2D::Static || !rb->simulated()) continue;
    ++*total;
    if (rb->IsAwake()) ++awake;
  }
  return awake;
}

TEST(Parking, TheVehicleFallsAsleepAtTheCustomer) {
  RideHarness ride("c3,ce", 9);
  ASSERT_TRUE(ride.RunUntil([] { return game::GameController::instance && game::GameController::instance->receiptShown(); },
                            60.0f));
  // Nobody takes the receipt: the ride scene stays.
  struct FingerOff {
    bool was = game::AutoFinger::active();
    FingerOff() { game::AutoFinger::SetActive(false); }
    ~FingerOff() { game::AutoFinger::SetActive(was); }
  } fingerOff;
  int total = 0;
  EXPECT_GT(AwakeBodies(&total), 0);  // still rolling up to the door
  ride.RunUntil([] { return false; }, 6.0f);
  ASSERT_TRUE(game::Bike::instance);
  EXPECT_EQ(AwakeBodies(&total), 0) << "of " << total;
  EXPECT_GE(total, 15);  // bike, rider, hook, three trailers with wheels, nine pizzas
}

}  // namespace
