#pragma once
// The ride's own keys, beside the HUD's two buttons: Escape (or a controller's Start) opens
// the settings as the settings button does, R restarts as the restart button does. Like the
// buttons they do nothing while a popup is open (the popup has the keys then), during a
// scene change, or once the ride is over.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class GameController;

class RideKeys : public platform::Component {
 public:
  platform::Ref<GameController> controller;
  void Update() override;
};

}  // namespace game
