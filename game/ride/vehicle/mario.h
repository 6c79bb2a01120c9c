#pragma once
// The rider's model on the bike: a seated humanoid whose legs follow the pedals and whose
// hands hold the handlebar. The bike calls ApplyIk after it has moved the models each step
// and each frame (the model's inverse-kinematics pass). With ikActive off the limbs hang in
// the rest pose.
#include <glm/glm.hpp>

#include "game/ride/people/humanoid.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class Mario : public platform::Component {
 public:
  // Where the limbs reach, in world space.
  struct SeatTargets {
    glm::vec3 hand[2]{};  // left, right grip
    glm::vec3 foot[2]{};  // left, right pedal
    glm::vec3 forward{1, 0, 0}, up{0, 1, 0}, side{0, 0, 1};  // the bike's axes
  };

  bool ikActive = true;
  platform::Ref<platform::GameObject> rightHandObj;  // the right grip
  // The other reach goals (the left grip and the pedals).
  platform::Ref<platform::GameObject> leftHandObj, leftFootObj, rightFootObj;
  float lean = 38.0f;       // forward lean of the back, degrees
  float headTilt = 30.0f;   // the head looks up the road

  void Awake() override;
  // Poses the model for this moment: seated, limbs on their goals.
  void ApplyIk();
  const Humanoid::Bones& bones() const { return animator; }

  // The seated pose with the limbs reaching their targets (also used to pose the ragdoll).
  static void Pose(const Humanoid::Bones& bones, const SeatTargets& targets, float lean, float headTilt);

 protected:
  Humanoid::Bones animator;  // the bones this component poses
};

}  // namespace game
