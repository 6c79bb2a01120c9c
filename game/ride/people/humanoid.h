#pragma once
// A simple low-poly person built in code: a bone hierarchy (hips, spine, chest, neck, head,
// arms, legs) with a flat-shaded mesh on every bone, coloured and proportioned by a Style.
// The rider is one; the customers can be others (different colours, no cap, other sizes).
//
// Conventions, so that other code can pose it:
//   - The person faces +x (the way the road runs), y is up; their left side is +z (away from
//     the camera), their right side -z. Index 0 of the paired bones is left, 1 is right.
//   - Every bone object sits at its joint. Limbs (arms, legs) hang along their local -y; the
//     spine, chest, neck and head rise along local +y. Feet point along local +x.
//   - In the rest pose (all local rotations identity) the person stands upright with the
//     arms hanging; the root is at the hips' height above the soles.
//   - Hierarchy: root -> hips (first child) -> spine (its first child) -> chest (its first
//     child) -> neck -> head; chest -> upper arm -> lower arm -> hand; hips -> upper leg ->
//     lower leg -> foot. Bone objects are named "Hips", "Spine", "Chest", "Neck", "Head",
//     "UpperArm.L", "LowerArm.L", "Hand.L", "UpperLeg.L", "LowerLeg.L", "Foot.L", ".R" alike.
#include <array>
#include <glm/glm.hpp>
#include <string>

namespace platform {
class Transform;
}

namespace game {

class Humanoid {
 public:
  struct Style {
    glm::vec4 skin{0.96f, 0.76f, 0.6f, 1.0f};
    glm::vec4 hair{0.3f, 0.19f, 0.12f, 1.0f};
    glm::vec4 shirt{0.9f, 0.2f, 0.18f, 1.0f};       // the delivery uniform's red
    glm::vec4 shirtStripe{1.0f, 1.0f, 1.0f, 1.0f};  // the logo band across the chest
    glm::vec4 trousers{0.2f, 0.24f, 0.36f, 1.0f};
    glm::vec4 shoes{0.16f, 0.14f, 0.14f, 1.0f};
    glm::vec4 cap{0.9f, 0.2f, 0.18f, 1.0f};
    glm::vec4 capBrim{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 eyes{0.12f, 0.1f, 0.1f, 1.0f};
    bool wearsCap = true;
    bool hasStripe = true;
    // Lengths in world units at scale 1 (an adult about 1.3 units tall).
    float upperLeg = 0.3f, lowerLeg = 0.28f, ankleHeight = 0.04f, footLength = 0.13f;
    float hipWidth = 0.14f;  // between the hip joints
    float spine = 0.17f, chest = 0.22f, neck = 0.05f, headRadius = 0.1f;
    float shoulderWidth = 0.26f;  // between the shoulder joints
    float upperArm = 0.22f, lowerArm = 0.2f, handRadius = 0.035f;
    float legThickness = 0.055f, armThickness = 0.04f;
    float torsoWidth = 0.2f;  // across (z), at the chest
    float torsoDepth = 0.14f; // front to back (x)
    float belly = 1.0f;       // widens the waist (1 = none)
  };

  struct Bones {
    platform::Transform* root = nullptr;
    platform::Transform *hips = nullptr, *spine = nullptr, *chest = nullptr, *neck = nullptr, *head = nullptr;
    std::array<platform::Transform*, 2> upperArm{}, lowerArm{}, hand{};
    std::array<platform::Transform*, 2> upperLeg{}, lowerLeg{}, foot{};
    bool complete() const;
  };

  // Builds the person under `parent` (at its origin) and returns its bones.
  static Bones Build(const Style& style, platform::Transform* parent, const std::string& name = "Humanoid");
  // The bones of a person built by Build, found by name under `root`.
  static Bones Find(platform::Transform* root);
  // Back to the rest pose (every bone's local rotation identity).
  static void ResetPose(const Bones& bones);

  // Two-bone reach: turns `upper` and `lower` (limbs hanging along their -y) so that the end
  // of `lower` (the child `end`) reaches `target`, or points at it when it is out of reach.
  // The middle joint bends towards `bendTowards` (a direction); `side` is the axis the limb
  // should keep as its local z (the body's left, for a person seen from the side).
  static void Reach(platform::Transform* upper, platform::Transform* lower, platform::Transform* end,
                    const glm::vec3& target, const glm::vec3& bendTowards, const glm::vec3& side);
  // Turns a bone so that its local -y points along `down`, keeping local z close to `side`.
  static void AimDown(platform::Transform* bone, const glm::vec3& down, const glm::vec3& side);
};

}  // namespace game
