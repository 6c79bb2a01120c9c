#pragma once
// A game controller that SDL itself believes in: a virtual joystick of the game controller
// kind with every button and axis, whose presses go through SDL's own joystick and
// controller event path (and so through the window's event pump) as a real pad's would, and
// which records the rumble asked of it.
#include <SDL2/SDL.h>

#include <string>

namespace testing_support {

class VirtualController {
 public:
  VirtualController() {
    // The offscreen window never has the focus; a real player's window has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      error_ = SDL_GetError();
      return;
    }
    subsystem_ = true;
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    d.name = "Test Pad";
    d.userdata = this;
    d.Rumble = [](void* self, Uint16 low, Uint16 high) {
      auto* c = static_cast<VirtualController*>(self);
      c->lastLow = low;
      c->lastHigh = high;
      ++c->rumbles;
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&d);
    if (index_ < 0) {
      error_ = SDL_GetError();
      return;
    }
    joystick_ = SDL_JoystickOpen(index_);
    if (!joystick_) error_ = SDL_GetError();
    else instance_ = SDL_JoystickInstanceID(joystick_);
  }
  ~VirtualController() {
    Unplug();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  bool ok() const { return joystick_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_JoystickID instance() const { return instance_; }

  void SetButton(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void SetAxis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
  // Goes away as a pulled cable does (SDL announces the removal).
  void Unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ < 0) return;
    // Device indices move as devices come and go; ours is found by its instance.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
    index_ = -1;
  }

  int rumbles = 0;
  Uint16 lastLow = 0, lastHigh = 0;

 private:
  bool subsystem_ = false;
  int index_ = -1;
  SDL_JoystickID instance_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  std::string error_;
};

}  // namespace testing_support
