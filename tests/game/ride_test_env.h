#pragma once
// A clean ride for the bike and trailer tests: an empty save of its own, a fixed seed, a
// 540 x 960 screen and one physics step per frame (dt 0.02), with the vehicle built on a test
// road by the ride lab.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_switches.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_lab.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/assets/player_prefs.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_system.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace ride_test {

class RideTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    static int counter = 0;
    saveDir_ = std::filesystem::temp_directory_path() /
               ("pizza-ride-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(saveDir_);
    platform::PlayerPrefs::SetDirectory(saveDir_);
    platform::Resources::SetContentRoot({});
    game::SaveData::Reload();
    platform::Random::InitState(1234u);
    platform::Debug::SetTerminalEcho(false);
    // No press held, whatever earlier tests did.
    platform::EventSystem::Reset();
    platform::Input::Reset();
  }
  void TearDown() override {
    platform::Engine::Reset();
    game::Orders::currentOrder.reset();
    game::Bike::roadReady = nullptr;
    game::Bike::reloadRide = nullptr;
    game::SaveData::Reload();
    platform::PlayerPrefs::SetDirectory(platform::PlayerPrefs::DefaultDirectory());
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }

  // The vehicle on a road; it appears on the first frame.
  game::Bike* Start(int pizzas, int trailerItems, const std::vector<glm::vec2>& road) {
    game::RideLab::Ride ride;
    ride.pizzas = pizzas;
    ride.trailerItems = trailerItems;
    bike = game::RideLab::StartRide(ride, road, false);
    Frame();
    return bike;
  }
  game::Bike* StartFlat(int pizzas = 0, int trailerItems = 0) { return Start(pizzas, trailerItems, game::RideLab::Flat(-20, 200)); }
  // With the road far below: the bike hangs in the air for a while.
  game::Bike* StartInAir(int pizzas = 0) {
    auto road = game::RideLab::Flat(-20, 200);
    for (auto& p : road) p.y -= 200.0f;
    return Start(pizzas, 0, road);
  }

  void Frame() { platform::Engine::Frame(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  platform::Rigidbody2D& front() { return *bike->bikePhysics.frontWheel; }
  platform::Rigidbody2D& back() { return *bike->bikePhysics.backWheel; }
  platform::Rigidbody2D& frame() { return *bike->bikePhysics.frame; }
  // Every body of the bike itself (not the trailers).
  std::vector<platform::Rigidbody2D*> BikeBodies() {
    return {bike->bikePhysics.frontWheel.get(), bike->bikePhysics.backWheel.get(), bike->bikePhysics.frame.get(),
            bike->bikePhysics.mario.get()};
  }
  void SetBikeVelocity(glm::vec2 v) {
    for (auto* rb : BikeBodies()) rb->SetVelocity(v);
  }
  // Moves the bike's bodies by `d` (a teleport).
  void MoveBike(glm::vec2 d) {
    for (auto* rb : BikeBodies()) rb->SetPosition(rb->position() + d);
  }

  game::Bike* bike = nullptr;
  std::filesystem::path saveDir_;
  // Vibration and sound on for these tests, the game's switches back afterwards.
  testing_support::ScopedSwitches switches_;
};

}  // namespace ride_test
