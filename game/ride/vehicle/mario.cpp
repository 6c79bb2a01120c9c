/*
 * Bends a humanoid into the riding position. ApplyIk turns the component's goal objects and the
 * root's axes into world-space targets and passes them to Pose, which bends the back first and
 * then reaches with the legs and arms. Pose is static and keeps no state, so it works on any
 * complete set of bones.
 */
#include "game/ride/vehicle/mario.h"

namespace game {

void Mario::Awake() { animator = Humanoid::Find(&transform()); }

void Mario::Pose(const Humanoid::Bones& b, const SeatTargets& t, float lean, float headTilt) {
  if (!b.complete()) return;
  Humanoid::ResetPose(b);
  // The chest turns with the spine, so the two shares add up: a lean of 38 gives -22.8 here and
  // -15.2 on the chest. Negative z tips towards +x, the way the bike faces.
  b.spine->SetLocalEulerAngles({0.0f, 0.0f, -lean * 0.6f});
  b.chest->SetLocalEulerAngles({0.0f, 0.0f, -lean * 0.4f});
  b.neck->SetLocalEulerAngles({0.0f, 0.0f, headTilt * 0.5f});
  b.head->SetLocalEulerAngles({0.0f, 0.0f, headTilt * 0.5f});
  glm::vec3 kneeBend = glm::normalize(t.forward + 0.4f * t.up);
  glm::vec3 elbowBend = glm::normalize(-t.forward * 0.3f - t.up + t.forward * 0.0f);
  for (int i = 0; i < 2; ++i) {
    // The ankle sits a little above the pedal; the sole stays flat on it.
    glm::vec3 ankle = t.foot[i] + t.up * 0.045f - t.forward * 0.02f;
    Humanoid::Reach(b.upperLeg[i], b.lowerLeg[i], b.foot[i], ankle, kneeBend, t.side);
    Humanoid::AimDown(b.foot[i], -t.up, t.side);
    Humanoid::Reach(b.upperArm[i], b.lowerArm[i], b.hand[i], t.hand[i], elbowBend, t.side);
  }
}

void Mario::ApplyIk() {
  // Looks again in case the model was not complete when Awake ran.
  if (!animator.complete()) animator = Humanoid::Find(&transform());
  if (!animator.complete()) return;
  if (!ikActive) {
    Humanoid::ResetPose(animator);
    return;
  }
  SeatTargets t;
  const platform::Transform& root = transform();
  // The bike rides along its local x, so the root's right is the riding direction and its forward
  // points sideways.
  t.forward = root.right();
  t.up = root.up();
  t.side = root.forward();
  auto goal = [&](const platform::Ref<platform::GameObject>& obj, const glm::vec3& fallback) {
    return obj ? obj->transform().position() : fallback;
  };
  glm::vec3 rest = root.position();
  t.hand[1] = goal(rightHandObj, rest);
  // The right hand must be set first, since the left falls back to a point 0.3 beside it.
  t.hand[0] = goal(leftHandObj, t.hand[1] + t.side * 0.3f);
  t.foot[0] = goal(leftFootObj, rest - t.up * 0.5f + t.side * 0.1f);
  t.foot[1] = goal(rightFootObj, rest - t.up * 0.5f - t.side * 0.1f);
  Pose(animator, t, lean, headTilt);
}

}  // namespace game
