#pragma once
// A whole ride in this process, as `pizza --headless --order ... --autopilot` runs it: a fresh
// save directory, the game's scenes, the order started from "command line" arguments and
// the "Game" scene loaded, then frames at a fixed step. Screenshot tests and benchmarks use
// it to reach chosen moments of a real ride.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/autoplay/auto_finger.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/game_app.h"
#include "game/ride/controller/autopilot.h"
#include "game/ride/people/characters.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/controller/ride_view.h"
#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/core.h"
#include "zenn/transition.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scoped_ui_routing.h"

namespace ride_support {

class RideHarness {
 public:
  // `profile`, when given, shapes the fresh profile before the ride starts (the shop's
  // trailers, the story's progress); `seed` seeds every random source.
  RideHarness(const std::string& order, int pizzas, bool autopilot = true, float dt = 1.0f / 60.0f,
              const std::function<void(game::SaveData::Profile&)>& profile = {}, uint32_t seed = 1234u)
      : dt_(dt) {
    static int counter = 0;
    saveDir_ = std::filesystem::temp_directory_path() /
               ("pizza-ride-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(saveDir_);
    std::filesystem::create_directories(saveDir_);
    platform::Engine::Reset();
    // A transition left running by an earlier test would keep the autopilot off the pedal.
    Zenn::Transition::Reset();
    platform::Addressables::SetDeterministic(true);
    platform::PlayerPrefs::SetDirectory(saveDir_);
    game::SaveData::Reload();
    if (profile) profile(game::SaveData::profile());
    game::Orders::currentOrder.reset();
    game::LevelBuilder::ResetLoadState();
    game::RideView::Set(nullptr);
    static bool once = [] {
      game::Initialise();
      return true;
    }();
    (void)once;
    // Every time: a fixture may have turned the profile's sound and vibration switches off.
    game::ConnectProfileSwitches();
    // Every time: an earlier test may have put a stand-in under one of the game's scene names.
    game::RegisterScenes();
    routing_ = std::make_unique<testing_support::ScopedUiRouting>();
    platform::Screen::SetSize(540, 960);
    platform::Random::InitState(seed);
    std::string problem = game::StartRide(order, pizzas, autopilot);
    if (!problem.empty()) throw std::invalid_argument(problem);
    platform::SceneManager::LoadSceneNow(game::RideScene());
    if (!game::Characters::allLoaded()) game::Characters::LoadCharacters();
  }
  ~RideHarness() {
    game::Autopilot::Uninstall();
    game::AutoFinger::SetActive(false);  // StartRide with the autopilot handed it the finger too
    platform::Addressables::CancelAll();
    platform::Engine::Reset();
    platform::Addressables::SetDeterministic(false);
    game::Orders::currentOrder.reset();
    game::LevelBuilder::ResetLoadState();
    game::SaveData::Reload();
    platform::PlayerPrefs::SetDirectory(platform::PlayerPrefs::DefaultDirectory());
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
    routing_.reset();
  }
  RideHarness(const RideHarness&) = delete;
  RideHarness& operator=(const RideHarness&) = delete;

  void Frame() { platform::Engine::Frame(dt_); }
  // Runs frames until `done` holds (true) or `maxSeconds` of frames have passed (false).
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    int frames = static_cast<int>(maxSeconds / dt_);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static game::RideView& ride() { return game::RideView::current(); }
  static float riderX() { return ride().exists() ? ride().riderPosition().x : 0.0f; }
  static bool riding() { return game::GameController::instance && ride().exists() && platform::Time::timeScale() > 0; }
  float dt() const { return dt_; }

 private:
  float dt_;
  std::filesystem::path saveDir_;
  std::unique_ptr<testing_support::ScopedUiRouting> routing_;
};

}  // namespace ride_support
