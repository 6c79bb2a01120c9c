#pragma once
// A loop-the-loop. It has an entry collider (colliderUp: the way in along the bottom and up
// the far side over the top) and an exit collider (colliderDown: over the top and down the
// near side), which starts inactive. Once the rider has passed the loop's x (stage 1),
// whenever the rider is back on the near side of it, going backwards over the top, the
// exit collider comes, so the rider comes down the near side instead of meeting the entry
// ramp; the entry collider goes once no trailer is left on the far side's lower quarter
// (which only it holds), and at the latest when the rider is low on the near side, before
// the two cross at the bottom. A rider back on the near side below the loop's middle before
// the exit came rolled back along the bottom, too slow for the loop: back to stage 0, the
// entry collider kept. There is no later stage.
#include "game/ride/traffic/hazard.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class Loop : public platform::Component, public Hazard {
 public:
  platform::Ref<platform::GameObject> colliderUp, colliderDown;
  float radius = 1.5f;     // of the track, for the rider's forecast
  float entrySpeed = 7.0f;  // what the rider needs at the bottom to make it round

  int stage() const { return stage_; }

  void Start() override;
  void Update() override;
  void OnEnable() override { RegisterHazard(); }
  void OnDisable() override { UnregisterHazard(); }

  const char* hazardKind() const override { return "loop"; }
  float reachFrom() const override { return transform().position().x - radius; }
  float reachTo() const override { return transform().position().x + radius; }
  bool Blocks(float, float, float) const override { return false; }
  float speedNeeded() const override { return entrySpeed; }

 private:
  int stage_ = 0;
};

}  // namespace game
