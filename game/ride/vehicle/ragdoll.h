#pragma once
// The rider's ragdoll: a second humanoid model hung on 2D bodies (one per bone, joined by
// limited hinges), inactive until the crash. Each frame its model's hips take the position of
// the pelvis body, and every posed bone takes the rotation of its body, so the 3D rider
// tumbles with the 2D parts.
//
// Hierarchy: the ragdoll object -> its model (first child, a Humanoid: hips -> spine ->
// chest) and "Bodies" (the 2D parts). So the object four levels down the ragdoll, taking the
// first child at each level, is the model's chest: what the crash camera follows.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "game/ride/people/humanoid.h"
#include "game/ride/vehicle/mario.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

class Ragdoll : public platform::Component {
 public:
  platform::Ref<platform::GameObject> pelvis2d;  // the pelvis body
  platform::Ref<platform::GameObject> pelvis3d;  // the model's hips
  // Every other posed bone and the body it follows, with the bone's rotation relative to
  // its body when they were made.
  struct Limb {
    platform::Ref<platform::GameObject> body, bone;
    glm::quat offset{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<Limb> limbs;

  struct Settings {
    float mass = 1.6f;
    float friction = 0.6f;
    float jointLimit = 70.0f;
    int layer = 0;
    float lean = 38.0f, headTilt = 30.0f;
  };

  // Builds the ragdoll under `parent`, posed seated with its limbs on `targets` (world), and
  // leaves it inactive.
  static Ragdoll* Build(platform::Transform* parent, const Humanoid::Style& style, const Mario::SeatTargets& targets,
                        const Settings& settings);

  // The 2D parts.
  std::vector<platform::Rigidbody2D*> Bodies() const;

  void Update() override;
  void LateUpdate() override { Update(); }
};

}  // namespace game
