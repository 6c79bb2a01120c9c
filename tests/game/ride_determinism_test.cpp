// The same scripted ride (same road, order, seed and frame step) ends in the same state, bit
// for bit: every body's position, angle and velocities, the pizzas' lost flags and the
// order's dropped flags. The ride pedals over rolls and a bump, skids, boosts and crashes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"
#include "ride_test_env.h"

using game::RideLab;

namespace ride_test {
namespace {

class RideDeterminism : public RideTest {
 protected:
  // How the rider holds the pedal: the lower half of the screen unless told otherwise.
  std::function<void()> press = RideLab::Press, release = RideLab::Release;

  uint64_t ScriptedRide(uint32_t seed, int releaseFrame = 240) {
    platform::Random::InitState(seed);
    game::SaveData::Reload();
    auto road = RideLab::Rolls(-20, 120, 0.35f, 6.0f, 6.0f);
    for (auto& p : road)
      if (p.x > 40.0f && p.x < 41.0f) p.y += 0.4f;  // a hard bump on the way
    Start(11, 2, road);
    const float dt = 1.0f / 60.0f;  // several frames per physics step and back again
    for (int f = 0; f < 900; ++f) {
      if (f == 10) press();
      if (f == releaseFrame) release();
      if (f == 300) press();
      if (f == 420) bike->Boost();
      if (f == 700) bike->CrushTrailer(bike->trailers[1]->pizzas[0]->gameObject());
      if (f == 760) bike->CrushPlayer();
      platform::Engine::Frame(dt);
    }
    return RideLab::StateHash(*bike);
  }
};

TEST_F(RideDeterminism, TheSameRideEndsInTheSameState) {
  const uint64_t first = ScriptedRide(42);
  const bool crashed = bike->dead;
  const int lost = RideLab::LostPizzas(*bike);
  const uint64_t second = ScriptedRide(42);
  EXPECT_EQ(first, second);
  RecordProperty("stateHash", std::to_string(first));  // in the test report, to follow it across changes
  EXPECT_TRUE(crashed);
  EXPECT_EQ(RideLab::LostPizzas(*bike), lost);
  EXPECT_EQ(ScriptedRide(42), first);
}

TEST_F(RideDeterminism, TheHashSeesTheRide) {
  const uint64_t base = ScriptedRide(42);
  EXPECT_NE(ScriptedRide(42, 250), base);  // letting go 10 frames later
}

TEST_F(RideDeterminism, HeldKeysAndTheControllersAPedalLikeAHeldTouch) {
  const uint64_t touch = ScriptedRide(42);
  using platform::Key;
  for (Key key : {Key::Space, Key::Up, Key::W}) {
    press = [key] { platform::Keyboard::FeedKeyDown(key); };
    release = [key] { platform::Keyboard::FeedKeyUp(key); };
    EXPECT_EQ(ScriptedRide(42), touch) << "key " << static_cast<int>(key);
  }
  press = [] { platform::Gamepad::FeedButton(0, platform::GamepadButton::A, true); };
  release = [] { platform::Gamepad::FeedButton(0, platform::GamepadButton::A, false); };
  EXPECT_EQ(ScriptedRide(42), touch) << "controller A";
  // Other keys do not pedal: the ride without a press is another ride.
  press = [] { platform::Keyboard::FeedKeyDown(platform::Key::S); };
  release = [] { platform::Keyboard::FeedKeyUp(platform::Key::S); };
  EXPECT_NE(ScriptedRide(42), touch);
}

}  // namespace
}  // namespace ride_test
