#pragma once
// A roundabout whose car circles it at `speed` turns per second, crossing the bike's lane
// once on each side per turn. Its lane colliders are live only at those moments: the left
// one while 0.445 < b < 0.555, the right one while b > 0.945 or b < 0.055, where b is the
// phase frac(time since the scene loaded x speed + 0.5). Each collider object carries a
// TriggerSender that passes its triggers to Trigger, which crushes the rider or a trailer.
#include "game/ride/traffic/hazard.h"
#include "game/ride/traffic/trigger_sender.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class CarRoundabout : public platform::Component, public TriggerReceiver, public Hazard {
 public:
  platform::Ref<platform::GameObject> graphic;  // turned about the roundabout's centre
  platform::Ref<platform::GameObject> colliderLeft, colliderRight;
  float speed = 1.0f;  // turns per second

  // The phase at a given time since the scene loaded.
  float PhaseAt(float timeSinceLevelLoad) const;
  static bool LeftWindow(float b) { return b > 0.445f && b < 0.555f; }
  static bool RightWindow(float b) { return b > 0.945f || b < 0.055f; }

  void Start() override { Update(); }
  void Update() override;
  void OnEnable() override { RegisterHazard(); }
  void OnDisable() override { UnregisterHazard(); }
  void Trigger(platform::Collider2D& collider) override;

  const char* hazardKind() const override { return "roundabout"; }
  float reachFrom() const override;
  float reachTo() const override;
  bool Blocks(float secondsFromNow, float x0, float x1) const override;

 private:
  // World x range of a lane collider (its box), or false when it has none.
  bool ColliderRange(const platform::GameObject* g, float* x0, float* x1) const;
};

}  // namespace game
