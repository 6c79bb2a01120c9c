// Tuning files: the first byte picks the file, the rest is its text. Any text gives values
// the game can use; for the bike and the trailers, a loaded ride over a bump pedals for half a
// second and crashes, so nothing in a tuning file reaches a physics assertion.
#include <cstdlib>

#include "fuzz_support.h"
#include "game/ride/controller/ride_camera_tuning.h"
#include "game/ride/people/character_look.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/bike_tuning.h"
#include "game/ride/vehicle/ride_lab.h"
#include "game/ride/vehicle/trailer_tuning.h"
#include "platform/core/time.h"
#include "platform/physics/physics_layers.h"
#include "zenn/transition_settings.h"

namespace {

void Ride() {
  game::RideLab::Ride ride;
  ride.pizzas = 15;
  ride.trailerItems = 6;
  game::Bike* bike = game::RideLab::StartRide(ride, game::RideLab::Bump(-20, 30, 3, 0.6f, 1.0f), false);
  platform::Engine::Frame(0.02f);
  game::RideLab::Press();
  for (int i = 0; i < 25; ++i) platform::Engine::Frame(0.02f);
  // The crash: ragdoll, blast and camera work, with time running so the ragdoll moves.
  if (bike) bike->Die(bike->transform().position());
  platform::Time::SetTimeScale(1.0f);
  for (int i = 0; i < 10; ++i) platform::Engine::Frame(0.02f);
  platform::Engine::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size < 1) return 0;
  nlohmann::json j;
  if (!fuzz::Json(data + 1, size - 1, &j)) return 0;
  std::vector<std::string> problems;
  switch (data[0] % 6) {
    case 0:
      game::BikeTuning::Override(game::BikeTuning::FromJson(j, &problems));
      Ride();
      game::BikeTuning::Reload();
      break;
    case 1:
      game::TrailerTuning::Override(game::TrailerTuning::FromJson(j, &problems));
      Ride();
      game::TrailerTuning::Reload();
      break;
    case 2: (void)game::RideCameraTuning::FromJson(j, &problems); break;
    case 3:
      if (j.is_object() && j.contains("characters") && j["characters"].is_array())
        for (const auto& c : j["characters"]) (void)game::CharacterLook::FromJson(c, "fuzz", &problems);
      else
        (void)game::CharacterLook::FromJson(j, "fuzz", &problems);
      break;
    case 4: (void)Zenn::TransitionSettings::FromJson(j, &problems); break;
    case 5:
      (void)platform::PhysicsLayers::Load(j, "fuzz");
      platform::PhysicsLayers::LoadFromContent();  // the next input starts from the game's layers
      break;
  }
  return 0;
}
