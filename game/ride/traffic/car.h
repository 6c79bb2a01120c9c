#pragma once
// A crossing: a vehicle drives across the road along the crossing's depth axis, from 25 units
// behind the road to 25 in front of it every 5 s, and a new vehicle (drawn from the vehicle
// table) takes over at the end of every loop. The crossing's 2D box collider, a trigger, is
// on only while the vehicle is in the bike's lane; it crushes the rider or a trailer there.
// Each crossing after the first plays the car or bus passing sound, louder the nearer the
// rider is.
#include <memory>
#include <string>

#include "game/ride/traffic/hazard.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "zenn/drop_table.h"

namespace platform {
class AudioClip;
class BoxCollider2D;
}  // namespace platform

namespace game {

class Car : public platform::Component, public Hazard {
 public:
  static constexpr int kVehicleCount = 18;

  float loopDistance = 25.0f;  // the vehicle runs from +loopDistance to -loopDistance along z
  float loopDuration = 5.0f;   // seconds per loop
  float startTime = 0.0f;      // the phase at set-up (0..1), so neighbouring cars differ
  platform::Ref<platform::GameObject> car;  // the current vehicle, a child of the crossing
  std::shared_ptr<platform::AudioClip> carPassing, busPassing;

  // Vehicle ids 1..18 with their weights.
  static const Zenn::DropTable<int>& VehicleTable();
  // Buses and coaches: 2, 3, 6, 7, 8 and 10. They play the bus sound.
  static bool IsHeavyVehicle(int id);
  // The template address of vehicle `id`: "v" and the id.
  static std::string VehicleAddress(int id);

  float time() const { return time_; }
  // Sets the loop's phase now (tools and pictures that want the vehicle at a chosen place).
  void SetTime(float t) { time_ = t - static_cast<float>(static_cast<int>(t)); }
  int id() const { return id_; }
  bool playedSoundEffect() const { return playedSoundEffect_; }
  // The vehicle's local z is within half its depth: it is in the lane.
  bool VehicleInLane() const;

  void Start() override;
  void FixedUpdate() override;
  void OnEnable() override { RegisterHazard(); }
  void OnDisable() override { UnregisterHazard(); }
  void OnTriggerEnter2D(platform::Collider2D& other) override;

  const char* hazardKind() const override { return "car"; }
  float reachFrom() const override;
  float reachTo() const override;
  bool Blocks(float secondsFromNow, float x0, float x1) const override;

 private:
  void PickVehicle();
  void TakeVehicle(platform::GameObject* vehicle, int generation);
  float HalfDepthOf(platform::GameObject* vehicle) const;
  platform::BoxCollider2D* Lane() const;

  float time_ = 0.0f;
  int id_ = 0;
  bool playedSoundEffect_ = true;  // the first crossing is silent
  float halfDepth_ = 0.0f;         // of the current vehicle's first renderer
  int generation_ = 0;             // picks made; an arrival of an older pick is dropped
};

}  // namespace game
