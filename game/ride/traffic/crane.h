#pragma once
// A building-site crane swinging a girder over the road. Its members (jib, trolley, hook...)
// are posed every frame between their start and end poses by the animation curve at `i`,
// which runs on at `speed` per second and repeats over the curve's keys. Each physics step
// the load's body is moved kinematically to the girder's position, 0.35 lower: it pushes the
// bike by contact like any solid thing and never crushes anything itself.
#include <glm/glm.hpp>
#include <vector>

#include "game/ride/traffic/hazard.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "zenn/animation_curve.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

class Crane : public platform::Component, public Hazard {
 public:
  class AnimationMember {
   public:
    platform::Ref<platform::GameObject> transform;
    glm::vec3 startLocalPosition{0.0f}, endLocalPosition{0.0f};
    glm::vec3 startLocalEulerAngles{0.0f}, endLocalEulerAngles{0.0f};

    // Authoring aids: take the member's current local position and rotation as its start
    // or end pose.
    void SuckStart();
    void SuckEnd();
    // Poses the member at a (clamped to 0..1): position lerped, rotation blended (a
    // normalised linear blend of the start and end rotations).
    void Apply(float a) const;
  };

  // How far below the girder the load's body hangs.
  static constexpr float kLoadDrop = 0.35f;

  std::vector<AnimationMember> animationMembers;
  Zenn::AnimationCurve animationCurve;
  float speed = 0.1f;
  platform::Ref<platform::GameObject> girder;
  platform::Ref<platform::Rigidbody2D> rigidbody2D;  // the load
  float i = 0.0f;  // curve time
  // The cable: stretched each frame from its own origin down to the girder (drawing only).
  platform::Ref<platform::GameObject> cable;

  // The curve's value at curve time t, repeating over the curve's keys.
  float CurveAt(float t) const;
  // Poses every member at a.
  void Pose(float a);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnEnable() override { RegisterHazard(); }
  void OnDisable() override { UnregisterHazard(); }

  const char* hazardKind() const override { return "crane"; }
  // Before set-up has sampled the load's path, the crane's own x.
  float reachFrom() const override { return samples_.empty() ? transform().position().x : reachFrom_; }
  float reachTo() const override { return samples_.empty() ? transform().position().x : reachTo_; }
  bool Blocks(float secondsFromNow, float x0, float x1) const override;

 private:
  // The load's centre (crane-local x, y) at pose a, sampled once at set-up for the forecast.
  struct Sample {
    glm::vec2 centre;
  };
  std::vector<Sample> samples_;
  glm::vec2 loadHalf_{0.5f};
  float reachFrom_ = 0.0f, reachTo_ = 0.0f;
  void SampleLoadPath();
  glm::vec2 LoadCentreAt(float a) const;
};

}  // namespace game
