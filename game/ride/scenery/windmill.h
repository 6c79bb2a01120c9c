#pragma once
// A windmill by the road with one sail broken off. Its sails turn `speed` times a second;
// the sail cap's local rotation is (360 x i, 90, -90) degrees. The windmill's 2D collider, a
// trigger, is on only while a sail sweeps through the lane: i in (0, 0.025), (0.22, 0.275),
// (0.72, 0.775) or (0.97, 1). Around 0.5 the broken sail passes and nothing is there. The
// sails crush the rider or a trailer they catch.
#include <memory>

#include "game/ride/traffic/hazard.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
}

namespace game {

class Windmill : public platform::Component, public Hazard {
 public:
  float speed = 0.1f;  // turns per second
  platform::Ref<platform::GameObject> blades;
  float i = 0.0f;  // turn phase, 0..1
  // Creaks as a sail sweeps past the road (faded by the rider's distance).
  std::shared_ptr<platform::AudioClip> creak;

  static bool SailInLane(float i);

  void Start() override;
  void Update() override;
  void OnEnable() override { RegisterHazard(); }
  void OnDisable() override { UnregisterHazard(); }
  void OnTriggerEnter2D(platform::Collider2D& other) override;

  const char* hazardKind() const override { return "windmill"; }
  float reachFrom() const override;
  float reachTo() const override;
  bool Blocks(float secondsFromNow, float x0, float x1) const override;

 private:
  platform::Collider2D* Lane() const;
};

}  // namespace game
