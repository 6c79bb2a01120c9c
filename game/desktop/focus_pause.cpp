#include "game/desktop/focus_pause.h"

#include <vector>

#include "game/ride/controller/game_controller.h"
#include "game/ride/road/level_builder.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "zenn/co.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace game {
namespace {

struct State {
  int listener = 0;
  bool muted = false;
  float volumeBefore = 1.0f;
  // The ride's sounds this pause stopped, to start again when the ride goes on.
  std::vector<platform::Ref<platform::AudioSource>> paused;
};

State& S() {
  static State s;
  return s;
}

bool RideCanPause() {
  GameController* c = GameController::instance.get();
  if (!c || c->gameOver) return false;
  if (LevelBuilder::loadingSectionPrefabs) return false;
  if (Zenn::Transition::transitioning || Zenn::PopupManager::PopupShowing()) return false;
  return platform::Time::timeScale() > 0.0f;
}

void ResumeSounds() {
  for (auto& source : S().paused)
    if (source) source->UnPause();
  S().paused.clear();
}

void PauseRide() {
  State& s = S();
  s.paused.clear();  // left from a ride that ended under its popup
  // Sounds first: the popup's own sounds must not be caught by it.
  for (const auto& object : platform::World::objects()) {
    if (!object || !object->activeInHierarchy()) continue;
    for (auto* source : object->GetComponents<platform::AudioSource>())
      if (source->isPlaying()) {
        source->Pause();
        s.paused.emplace_back(source);
      }
  }
  GameController::instance->OpenSettings();
  platform::Debug::Log("FocusPause - the ride paused (" + std::to_string(s.paused.size()) + " sounds)");
  // The ride goes on when the settings popup, and whatever it led to, has closed.
  Zenn::Co::WaitUntil([] { return !Zenn::PopupManager::PopupShowing(); })->Then(ResumeSounds)->Unscaled();
}

void OnFocus(bool focused) {
  State& s = S();
  if (!focused) {
    if (!s.muted) {
      s.muted = true;
      s.volumeBefore = platform::AudioDevice::masterVolume();
      platform::AudioDevice::SetMasterVolume(FocusPause::kMutedVolume);
    }
    if (RideCanPause()) PauseRide();
  } else if (s.muted) {
    s.muted = false;
    platform::AudioDevice::SetMasterVolume(s.volumeBefore);
  }
}

}  // namespace

void FocusPause::Install() {
  if (!S().listener) S().listener = platform::Application::AddFocusListener(OnFocus);
}

void FocusPause::Uninstall() {
  State& s = S();
  if (s.listener) platform::Application::RemoveFocusListener(s.listener);
  s.listener = 0;
  if (s.muted) platform::AudioDevice::SetMasterVolume(s.volumeBefore);
  s.muted = false;
  s.paused.clear();
}

}  // namespace game
