#pragma once
// A train crossing the road. Each pass runs the train model along its local x from 120 to
// -190; between passes it waits `delay` seconds off-stage, and the next pass is announced
// by its sound (faded by the rider's distance). The crossing's 2D box collider, a trigger on
// the component's object, is on only while 0.375 < i < 0.62, the part of the pass in which
// the train is on the crossing. A ride begins mid-pass (i = 0.5), without sound.
#include <memory>

#include "game/ride/traffic/hazard.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class BoxCollider2D;
}  // namespace platform

namespace game {

class Train : public platform::Component, public Hazard {
 public:
  static constexpr float kStartX = 120.0f, kTravel = 310.0f;
  static constexpr float kOnCrossingFrom = 0.375f, kOnCrossingTo = 0.62f;

  platform::Ref<platform::GameObject> train;  // the train model, moved along its parent's x
  float speed = 0.08f;  // passes per second
  float delay = 4.0f;   // seconds between passes
  std::shared_ptr<platform::AudioClip> soundEffect;

  float i() const { return i_; }
  void SetProgress(float i) { i_ = i; }
  // The pass's progress `seconds` from now (negative while waiting between passes).
  float ProgressIn(float seconds) const;
  static bool OnCrossing(float i) { return i > kOnCrossingFrom && i < kOnCrossingTo; }

  void Start() override;
  void Update() override;
  void OnEnable() override { RegisterHazard(); }
  void OnDisable() override { UnregisterHazard(); }
  void OnTriggerEnter2D(platform::Collider2D& other) override;

  const char* hazardKind() const override { return "train"; }
  float reachFrom() const override;
  float reachTo() const override;
  bool Blocks(float secondsFromNow, float x0, float x1) const override;

 private:
  platform::Routine AnnounceNextPass();
  platform::BoxCollider2D* Crossing() const;
  float i_ = 0.5f;
};

}  // namespace game
