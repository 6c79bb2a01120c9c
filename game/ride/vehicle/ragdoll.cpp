/*
 * Makes a posed rider out of jointed 2D bodies and lets those bodies drive the model. Build seats
 * a new humanoid with Mario::Pose, measures its bones into a parts table, and creates a body,
 * collider and hinge for each entry. The limbs list keeps the table's order, and Update uses it to
 * copy the bodies' motion back onto the bones.
 */
#include "game/ride/vehicle/ragdoll.h"

#include <cmath>

#include "platform/physics/physics.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Rigidbody2D;
using platform::Transform;

// Follows the rotated x axis in the xy plane and drops any tilt out of it, as a 2D body can only
// turn about z. A quarter turn sends x to (0, 1), which gives 90 degrees.
float ZAngle(const glm::quat& q) {
  glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x) * 57.29578f;
}

struct Part {
  Transform* bone;
  Transform* end;      // the next joint along the bone (nullptr: hips, head)
  float extra;         // length added past the end joint (hand, sole)
  float thickness;
  int parent;          // index into the parts, -1 for the pelvis
};

}  // namespace

Ragdoll* Ragdoll::Build(Transform* parent, const Humanoid::Style& style, const Mario::SeatTargets& targets,
                        const Settings& settings) {
  GameObject* root = GameObject::Create("Ragdoll", parent);
  Humanoid::Bones b = Humanoid::Build(style, &root->transform(), "Ragdoll Model");
  Mario::Pose(b, targets, settings.lean, settings.headTilt);
  GameObject* bodies = GameObject::Create("Bodies", &root->transform());

  // The order matters: the arms below name the chest as parent 2 and the legs name the pelvis as
  // parent 0.
  std::vector<Part> parts = {
      {b.hips, nullptr, 0.0f, 0.12f, -1},
      {b.spine, b.chest, 0.0f, style.torsoDepth, 0},
      {b.chest, b.neck, 0.0f, style.torsoDepth * 1.05f, 1},
      {b.head, nullptr, 0.0f, 0.0f, 2},
  };
  for (int i = 0; i < 2; ++i) {
    // The size before the push is the index the upper arm is about to get, here 4 and then 8, so
    // the lower arm can name it as parent. The legs do the same with 6 and 10.
    int upperArm = static_cast<int>(parts.size());
    parts.push_back({b.upperArm[i], b.lowerArm[i], 0.0f, style.armThickness * 2.2f, 2});
    parts.push_back({b.lowerArm[i], b.hand[i], style.handRadius, style.armThickness * 1.8f, upperArm});
    int upperLeg = static_cast<int>(parts.size());
    parts.push_back({b.upperLeg[i], b.lowerLeg[i], 0.0f, style.legThickness * 2.2f, 0});
    parts.push_back({b.lowerLeg[i], b.foot[i], style.ankleHeight, style.legThickness * 1.8f, upperLeg});
  }

  float totalLength = 0.0f;
  std::vector<float> lengths;
  for (const Part& p : parts) {
    float len = p.end ? glm::distance(p.bone->position(), p.end->position()) + p.extra
                      : (p.bone == b.head ? style.headRadius * 2.0f : 0.15f);
    lengths.push_back(len);
    totalLength += len;
  }

  auto* ragdoll = root->AddComponent<Ragdoll>();
  std::vector<Rigidbody2D*> made;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    GameObject* g = GameObject::Create(p.bone->gameObject()->name + " Body", &bodies->transform());
    g->layer = settings.layer;
    glm::vec3 at = p.bone->position();
    // All bodies lie at z = 0, even for arms and legs that sit to either side of the rider.
    g->transform().SetPosition({at.x, at.y, 0.0f});
    float angle = ZAngle(p.bone->rotation());
    g->transform().SetEulerAngles({0.0f, 0.0f, angle});
    auto* rb = g->AddComponent<Rigidbody2D>();
    // Mass is shared by length: with 1.6 in total, a part 0.3 long out of 3.2 gets 0.15. The floor
    // of 0.02 can push the sum slightly above the setting.
    rb->SetMass(std::max(0.02f, settings.mass * lengths[i] / totalLength));
    float len = lengths[i];
    // Spine and chest extend up from their joint, arms and legs hang down from it. The box is
    // shifted half its length that way, so the body's origin stays on the joint.
    bool rising = p.bone == b.spine || p.bone == b.chest;
    if (p.bone == b.head) {
      auto* c = g->AddComponent<platform::CircleCollider2D>();
      c->radius = style.headRadius;
      c->offset = {0.0f, style.headRadius * 0.95f};
      c->friction = settings.friction;
    } else if (p.bone == b.hips) {
      auto* c = g->AddComponent<platform::BoxCollider2D>();
      c->size = {style.torsoDepth, 0.12f};
      c->friction = settings.friction;
    } else {
      auto* c = g->AddComponent<platform::BoxCollider2D>();
      c->size = {p.thickness, len};
      c->offset = {0.0f, rising ? len * 0.5f : -len * 0.5f};
      c->friction = settings.friction;
    }
    if (p.parent >= 0) {
      auto* hinge = g->AddComponent<platform::HingeJoint2D>();
      // A parent must come earlier in the table than its child, because `made` holds only the
      // bodies created so far.
      hinge->connectedBody = made[static_cast<size_t>(p.parent)];
      hinge->useLimits = true;
      hinge->limits = {-settings.jointLimit, settings.jointLimit};
    }
    made.push_back(rb);
    if (p.bone == b.hips) {
      ragdoll->pelvis2d = g;
      ragdoll->pelvis3d = p.bone->gameObject();
    }
    Limb limb;
    limb.body = g;
    limb.bone = p.bone->gameObject();
    // Solves bone = body * offset for the starting pose, so the first Update leaves the bones as
    // posed. It also keeps the sideways tilt that the flat body lost.
    limb.offset = glm::inverse(g->transform().rotation()) * p.bone->rotation();
    ragdoll->limbs.push_back(limb);
  }
  root->SetActive(false);
  return ragdoll;
}

std::vector<Rigidbody2D*> Ragdoll::Bodies() const {
  std::vector<Rigidbody2D*> out;
  for (const Limb& l : limbs)
    if (l.body)
      if (auto* rb = l.body->GetComponent<Rigidbody2D>()) out.push_back(rb);
  return out;
}

void Ragdoll::Update() {
  if (pelvis2d && pelvis3d) {
    glm::vec3 p = pelvis2d->transform().position();
    // The hips keep their own depth. This is the only bone that is moved; the others just turn, so
    // the model's limbs keep their length even if a hinge gives a little. Nothing accumulates, so
    // running this twice in a frame is harmless.
    pelvis3d->transform().SetPosition({p.x, p.y, pelvis3d->transform().position().z});
  }
  // Parents before children: the limbs are listed from the pelvis outwards.
  for (const Limb& l : limbs)
    if (l.body && l.bone) l.bone->transform().SetRotation(l.body->transform().rotation() * l.offset);
}

}  // namespace game
