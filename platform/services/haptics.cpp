/*
 * Plays presets as two-motor rumble on an SDL game controller chosen at the moment of use. Open
 * has to succeed first; until then Controller returns null and Play only counts the request. One
 * controller handle is held between calls in static state, and Close gives it back before shutting
 * the subsystem down.
 */
#include "platform/services/haptics.h"

#include <SDL.h>

#include "platform/input/gamepad.h"

namespace platform {
namespace {

struct HapticsState {
  bool open = false;
  SDL_GameController* controller = nullptr;
  int requests = 0, played = 0;
};

HapticsState& S() {
  static HapticsState s;
  return s;
}

// An instance id stays with a device while it is connected, whereas the index used for opening can
// shift when others come and go.
SDL_JoystickID InstanceOf(SDL_GameController* c) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)); }

// The controller in the player's hands (the one that pressed last) when it can rumble, else
// the first one that can; (re)opened when one was plugged in, the old one went away or the
// player picked up another.
SDL_GameController* Controller() {
  auto& s = S();
  if (!s.open) return nullptr;
  const int wanted = Gamepad::lastPad();
  // A negative wanted expresses no preference, so whichever attached controller is held stays in
  // use.
  if (s.controller && SDL_GameControllerGetAttached(s.controller) && (wanted < 0 || InstanceOf(s.controller) == wanted))
    return s.controller;
  // A detached controller is closed at once; an attached one stays open through the search, so
  // choosing it again does not shut the device in between.
  SDL_GameController* keep = s.controller && SDL_GameControllerGetAttached(s.controller) ? s.controller : nullptr;
  if (s.controller && !keep) SDL_GameControllerClose(s.controller);
  s.controller = nullptr;
  SDL_GameController* first = nullptr;
  // Ends early once the wanted controller is found. Any other handle opened here is either kept in
  // first or closed again, so none leaks.
  for (int i = 0; i < SDL_NumJoysticks() && !s.controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (!SDL_GameControllerHasRumble(c)) {
      SDL_GameControllerClose(c);
    } else if (InstanceOf(c) == wanted) {
      s.controller = c;
    } else if (!first) {
      first = c;
    } else {
      SDL_GameControllerClose(c);
    }
  }
  // first is only the fallback, so its reference is given back when the wanted controller was
  // found.
  if (s.controller) {
    if (first) SDL_GameControllerClose(first);
  } else if (first) {
    s.controller = first;
  }
  // Opening counts references: the one held before is given back once the new one is in hand.
  if (keep) SDL_GameControllerClose(keep);
  return s.controller;
}

}  // namespace

void Haptics::Open() {
  auto& s = S();
  if (s.open) return;
  // A failure leaves open false, so a later call tries again. SDL counts subsystem starts, and the
  // flag pairs each successful one with a single quit.
  s.open = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void Haptics::Close() {
  auto& s = S();
  if (!s.open) return;
  if (s.controller) SDL_GameControllerClose(s.controller);
  s.controller = nullptr;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  s.open = false;
}

// Runs the full selection, so it may open or switch the controller, and it is false before Open.
bool Haptics::IsSupported() { return Controller() != nullptr; }

// Strengths are fractions of full power and must stay within 0 to 1, since Play scales them to 16
// bits.
Haptics::Rumble Haptics::RumbleFor(Preset p) {
  switch (p) {
    case Preset::Selection: return {0.0f, 0.25f, 20};
    case Preset::Success: return {0.3f, 0.5f, 90};
    case Preset::Warning: return {0.5f, 0.4f, 120};
    case Preset::Failure: return {0.8f, 0.6f, 180};
    case Preset::LightImpact: return {0.15f, 0.35f, 35};
    case Preset::MediumImpact: return {0.4f, 0.55f, 60};
    case Preset::HeavyImpact: return {0.9f, 0.9f, 120};
    case Preset::RigidImpact: return {0.2f, 0.8f, 30};
    case Preset::SoftImpact: return {0.35f, 0.1f, 80};
  }
  // Reached only by a value outside the cases above. With no default label, compilers can warn
  // about a preset that lacks a case.
  return {};
}

void Haptics::Play(Preset preset) {
  auto& s = S();
  ++s.requests;
  SDL_GameController* c = Controller();
  if (!c) return;
  Rumble r = RumbleFor(preset);
  // The fraction is cut off, so 0.5 becomes 32767.
  auto motor = [](float v) { return static_cast<Uint16>(v * 65535.0f); };
  // Only a rumble that SDL accepts is counted, so played never exceeds requests.
  if (SDL_GameControllerRumble(c, motor(r.low), motor(r.high), r.milliseconds) == 0) ++s.played;
}

int Haptics::requestCount() { return S().requests; }
int Haptics::playedCount() { return S().played; }

}  // namespace platform
