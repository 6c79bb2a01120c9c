#pragma once
// The "Loading road…" spinner: while the ride scene waits for its road (time stands still),
// a small ring and a line of text appear after a short wait, so a slow load never looks like
// a frozen game, and a quick one never flashes it. It counts real (unscaled) time; the level
// builder adds it when it starts waiting and destroys it when the road is there.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class LoadingRoad : public platform::Component {
 public:
  static constexpr float kShowAfter = 0.3f;       // seconds of waiting before it shows
  static constexpr float kTurnsPerSecond = 1.2f;  // of the ring
  static constexpr const char* kTemplate = "LoadingRoad";

  // The window, once shown (empty before).
  platform::GameObject* window() const { return window_.get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  float waited_ = 0.0f;
  platform::Ref<platform::GameObject> window_;
  platform::Ref<platform::GameObject> ring_;
};

}  // namespace game
