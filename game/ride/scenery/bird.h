#pragma once
// A bird on the road: it hops about within its roam area (little steps, and now and then a
// turn on the spot) and flies off, flapping, when the rider comes within 1.5 units; ten
// seconds into its flight it is gone. It finds the ground through its section's path (or
// with a ray, when raycastGround is set), and its shadow sits on the ground beneath it.
//
// A step hop moves the bird `distance` against its right direction (the way its head
// points). Before a step the roam area is tested at the point where the bird will land; a
// step that would leave the area becomes a turn instead.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/bounds.h"
#include "zenn/co.h"

namespace platform {
class AudioClip;
class BezierPath;
}  // namespace platform

namespace game {

class Bird : public platform::Component {
 public:
  static constexpr float kTakeOffDistance = 1.5f;
  static constexpr float kFlightTime = 10.0f;

  bool move = true;
  bool raycastGround = false;
  platform::Bounds roamArea;  // set-up centres it on the bird with a half-height of 100
  platform::Ref<platform::GameObject> leftWing, rightWing, shadow;
  float chanceToAppear = 1.0f;
  std::shared_ptr<platform::AudioClip> flutterSound;

  bool flying() const { return flying_; }
  float elevationSpeed() const { return elevationSpeed_; }
  bool spinNextTime() const { return spinNextTime_; }
  // The path the bird found at set-up (nullptr: none, and the bird stays still).
  platform::BezierPath* path() const;
  // Height of the ground under a world point (the path, or a ray when raycastGround).
  float GroundAt(const glm::vec3& at) const;
  // The point a step hop of `distance` from `start` lands on.
  glm::vec3 StepTarget(const glm::vec3& start, float distance) const;

  // One hop now (a turn on the spot when `spin`), followed by a pause and the next.
  void Hop(bool spin);
  void TakeOff();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void PlaceShadow(const glm::vec3& at);
  void SpinHop(float height);
  void StepHop(float height, float distance);
  void Next();

  Zenn::Co::RoutinePtr currentAnimation;
  platform::Ref<platform::BezierPath> path_;
  bool flying_ = false;
  bool ready_ = false;  // set-up found a path
  float flyTime = 0.0f;
  float elevationSpeed_ = 1.0f;
  bool spinNextTime_ = false;
};

}  // namespace game
