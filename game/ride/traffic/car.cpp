/*
 * Runs one vehicle after another across the road. The phase time_ goes from 0 to 1 per loop and
 * fixes the vehicle's depth, which in turn decides whether the lane trigger is on. Vehicles load
 * asynchronously: PickVehicle requests one and TakeVehicle swaps it in when it arrives, while the
 * previous one keeps driving. Blocks applies the same phase formula to a future time.
 */
#include "game/ride/traffic/car.h"

#include <algorithm>
#include <cmath>

#include "game/ride/traffic/crush.h"
#include "game/ride/traffic/passing_sound.h"
#include "platform/assets/addressables.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

// The longest vehicle's half depth, for predicting loops whose vehicle is not picked yet.
constexpr float kLongestHalfDepth = 5.0f;

}  // namespace

const Zenn::DropTable<int>& Car::VehicleTable() {
  // Built once, on first use. The weights add up to 43, so weight 5 is a share of about 12% and
  // weight 1 about 2%.
  static const Zenn::DropTable<int> table{{1, 1.0f},  {2, 2.0f},  {3, 1.0f},  {4, 3.0f},  {5, 5.0f},  {6, 1.0f},
                                          {7, 1.0f},  {8, 1.0f},  {9, 1.0f},  {10, 1.0f}, {11, 5.0f}, {12, 5.0f},
                                          {13, 1.0f}, {14, 5.0f}, {15, 1.0f}, {16, 3.0f}, {17, 3.0f}, {18, 3.0f}};
  return table;
}

bool Car::IsHeavyVehicle(int id) { return id == 2 || id == 3 || id == 6 || id == 7 || id == 8 || id == 10; }

std::string Car::VehicleAddress(int id) { return "v" + std::to_string(id); }

platform::BoxCollider2D* Car::Lane() const { return GetComponent<platform::BoxCollider2D>(); }

// Returns 0 without a vehicle or renderer; VehicleInLane compares strictly, so the trigger then
// stays off.
float Car::HalfDepthOf(platform::GameObject* vehicle) const {
  if (!vehicle) return 0.0f;
  auto* r = vehicle->GetComponentInChildren<platform::MeshRenderer>(true);
  return r ? r->bounds().size().z * 0.5f : 0.0f;
}

bool Car::VehicleInLane() const {
  platform::GameObject* v = car.get();
  return v && std::fabs(v->transform().localPosition().z) < halfDepth_;
}

void Car::Start() {
  time_ = startTime;
  halfDepth_ = HalfDepthOf(car.get());
  // Phase 0 is +loopDistance, 0.5 the road and 1 is -loopDistance. With 25 units and a half depth
  // of 2.5, the vehicle is in the lane between phases 0.45 and 0.55.
  if (car) car->transform().SetLocalPosition({0.0f, 0.1f, loopDistance - 2.0f * loopDistance * time_});
  if (auto* lane = Lane()) lane->SetEnabled(VehicleInLane());
  PickVehicle();
}

void Car::PickVehicle() {
  id_ = VehicleTable().Roll();
  // Each request carries its own number so that TakeVehicle can tell a late arrival from the
  // newest pick.
  int generation = ++generation_;
  platform::Ref<Car> self(this);
  std::string address = VehicleAddress(id_);
  platform::Addressables::InstantiateAsync(address, nullptr, [self, generation, address](platform::GameObject* g) {
    if (!g) {
      platform::Debug::LogError("Error - crossing: no vehicle template \"" + address + "\"");
      return;
    }
    // The crossing may be gone by the time the vehicle loads; nobody else would own the new
    // object, so it is destroyed here.
    if (!self || self->gameObject()->destroyed()) {
      platform::GameObject::Destroy(g);
      return;
    }
    self->TakeVehicle(g, generation);
  });
}

void Car::TakeVehicle(platform::GameObject* vehicle, int generation) {
  if (generation != generation_) {  // a newer pick is on its way
    platform::GameObject::Destroy(vehicle);
    return;
  }
  platform::Transform& t = vehicle->transform();
  // Read before the old vehicle is destroyed, so the new one appears exactly where it was; with no
  // old vehicle the place comes from the phase.
  glm::vec3 at = car ? car->transform().position()
                     : transform().TransformPoint({0.0f, 0.1f, loopDistance - 2.0f * loopDistance * time_});
  t.SetParent(&transform(), false);
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetPosition(at);
  if (car) platform::GameObject::Destroy(car.get());
  car = vehicle;
  // The lane test depends on the depth of the vehicle now driving, so it is measured again at each
  // swap.
  halfDepth_ = HalfDepthOf(vehicle);
}

void Car::FixedUpdate() {
  // Uses the position set at the end of the previous step, so the trigger matches where the
  // vehicle stands before it moves on.
  if (auto* lane = Lane()) {
    bool in = VehicleInLane();
    if (lane->enabled() != in) lane->SetEnabled(in);
  }
  time_ += platform::Time::fixedDeltaTime() / loopDuration;
  if (time_ > 0.1f && !playedSoundEffect_) {
    if (car) PassingSound::PlayFrom(IsHeavyVehicle(id_) ? busPassing : carPassing, car->transform().position().x);
    playedSoundEffect_ = true;
  }
  if (time_ > 1.0f) {
    // Subtracting 1 instead of resetting to 0 keeps the overshoot, so loops do not drift. Until
    // the new pick arrives, the old vehicle starts the next loop.
    time_ -= 1.0f;
    PickVehicle();
    playedSoundEffect_ = false;
  }
  if (car) car->transform().SetLocalPosition({0.0f, 0.1f, loopDistance - 2.0f * loopDistance * time_});
}

void Car::OnTriggerEnter2D(platform::Collider2D& other) { Crush::Hit(other, hazardKind()); }

float Car::reachFrom() const {
  auto* lane = Lane();
  // The absolute value keeps the half width positive when the crossing is mirrored by a negative
  // scale.
  float half = lane ? lane->size.x * 0.5f * std::fabs(transform().lossyScale().x) : 1.0f;
  float cx = transform().TransformPoint({lane ? lane->offset.x : 0.0f, 0.0f, 0.0f}).x;
  return cx - half;
}

float Car::reachTo() const {
  auto* lane = Lane();
  float half = lane ? lane->size.x * 0.5f * std::fabs(transform().lossyScale().x) : 1.0f;
  float cx = transform().TransformPoint({lane ? lane->offset.x : 0.0f, 0.0f, 0.0f}).x;
  return cx + half;
}

// At phase 0.8 with 5 s loops, 3.6 s ahead is 1.52: the next loop, phase 0.52, z = -1. The vehicle
// there is unknown, so the longest half depth of 5 applies and the lane counts as blocked.
bool Car::Blocks(float t, float x0, float x1) const {
  if (x1 < reachFrom() || x0 > reachTo()) return false;
  float phase = time_ + t / loopDuration;
  // Within this loop the vehicle is known; a later loop's is not picked yet.
  float half = phase <= 1.0f && car ? halfDepth_ : kLongestHalfDepth;
  phase -= std::floor(phase);
  float z = loopDistance - 2.0f * loopDistance * phase;
  return std::fabs(z) < half;
}

}  // namespace game
