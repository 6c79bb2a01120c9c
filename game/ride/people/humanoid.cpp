/*
 * Builds a low-poly person as a tree of named joints and poses its limbs. Build shapes each body
 * part in one mesh builder, passes it to Bone, and hangs the next joint at the far end of the part
 * before. Find recovers the same set of pointers later from the object names alone, so the names
 * in the two methods must match. Reach works out where a limb's middle joint belongs and lets
 * AimDown turn both segments, while ResetPose undoes such turns.
 */
#include "game/ride/people/humanoid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

using platform::GameObject;
using platform::MeshBuilder;
using platform::Transform;

// Creates the joint at `at` in the parent's space and gives it whatever the builder holds as its
// mesh. Build passes the same builder for one bone after another, so a part's shapes must be added
// just before its own Bone call. An empty builder gives a bare joint with no renderer.
Transform* Bone(const std::string& name, Transform* parent, const glm::vec3& at, MeshBuilder& mesh) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(at);
  if (!mesh.empty()) g->AddComponent<platform::MeshRenderer>(mesh.Build(name));
  return &g->transform();
}

// A limb segment: a six-sided tapered tube from the joint along -y (or +y when rising).
void Segment(MeshBuilder& b, float length, float r0, float r1, const glm::vec4& colour, bool rising = false) {
  b.SetColor(colour);
  if (rising) {
    b.AddFrustum(r0, r1, length, 6);
  } else {
    // Half a turn about x sends the tube down from the joint, with r0 still the radius at the
    // joint.
    b.Push(glm::vec3(0.0f), {180.0f, 0.0f, 0.0f}).AddFrustum(r0, r1, length, 6);
    b.Pop();
  }
}

// A four-sided tapered block rising along +y, `width` across z and `depth` along x.
void Block(MeshBuilder& b, float height, float width0, float width1, float depth, const glm::vec4& colour,
           float y0 = 0.0f) {
  b.SetColor(colour);
  // The frustum's radius reaches its corners, so a side of width w needs w / 2 * sqrt(2): 0.2 wide
  // gives about 0.141.
  float r0 = width0 * 0.5f * std::sqrt(2.0f), r1 = width1 * 0.5f * std::sqrt(2.0f);
  // The 45 degree turn inside lines the faces up with the axes, and this outer scale then squeezes
  // x. It is uniform over the height, so `depth` holds at the bottom and the top follows its
  // width: 0.2 to 0.22 wide at depth 0.14 scales by 0.7 and ends 0.154 deep. width0 must not be
  // zero.
  b.Push({0.0f, y0, 0.0f}, glm::vec3(0.0f), {depth / width0, 1.0f, 1.0f});
  b.Push(glm::vec3(0.0f), {0.0f, 45.0f, 0.0f}).AddFrustum(r0, r1, height, 4);
  b.Pop();
  b.Pop();
}

// Depth first, starting with t itself; the first match wins, so an object of the same name earlier
// in the tree would hide the bone. t must not be null.
Transform* FindByName(Transform* t, const std::string& name) {
  if (t->gameObject()->name == name) return t;
  for (Transform* c : t->children())
    if (Transform* f = FindByName(c, name)) return f;
  return nullptr;
}

}  // namespace

// Find leaves a bone null when its name is missing, so this tells whether the whole set was found.
bool Humanoid::Bones::complete() const {
  if (!root || !hips || !spine || !chest || !neck || !head) return false;
  for (int i = 0; i < 2; ++i)
    if (!upperArm[i] || !lowerArm[i] || !hand[i] || !upperLeg[i] || !lowerLeg[i] || !foot[i]) return false;
  return true;
}

Humanoid::Bones Humanoid::Build(const Style& s, Transform* parent, const std::string& name) {
  Bones b;
  MeshBuilder m;
  b.root = &GameObject::Create(name, parent)->transform();

  // Hips: the pelvis block in the trousers' colour.
  m.SetColor(s.trousers).Push({0.0f, -0.01f, 0.0f}).AddBox({s.torsoDepth * 0.95f, 0.12f, s.hipWidth + s.legThickness * 2.2f});
  m.Pop();
  b.hips = Bone("Hips", b.root, glm::vec3(0.0f), m);

  // Spine first among the hips' children, chest first under the spine (the crash camera
  // follows the chest by walking first children).
  Block(m, s.spine, s.torsoWidth * 0.92f * s.belly, s.torsoWidth * 0.95f * s.belly, s.torsoDepth * s.belly, s.shirt);
  b.spine = Bone("Spine", b.hips, {0.0f, 0.04f, 0.0f}, m);

  Block(m, s.chest, s.torsoWidth * 0.95f, s.torsoWidth * 1.08f, s.torsoDepth * 1.05f, s.shirt);
  if (s.hasStripe) Block(m, 0.04f, s.torsoWidth * 1.01f, s.torsoWidth * 1.04f, s.torsoDepth * 1.1f, s.shirtStripe, s.chest * 0.45f);
  b.chest = Bone("Chest", b.spine, {0.0f, s.spine, 0.0f}, m);

  // The extra 0.02 runs up into the head, whose joint sits at s.neck, so no gap shows between
  // them.
  Segment(m, s.neck + 0.02f, 0.035f, 0.033f, s.skin, true);
  b.neck = Bone("Neck", b.chest, {0.0f, s.chest, 0.0f}, m);

  float hr = s.headRadius;
  m.SetColor(s.skin).Push({0.0f, hr * 0.95f, 0.0f}).AddSphere(hr, 1);
  m.Pop();
  m.SetColor(s.skin).Push({hr * 0.95f, hr * 0.85f, 0.0f}).AddBox({hr * 0.3f, hr * 0.28f, hr * 0.25f});  // nose
  m.Pop();
  for (float z : {-1.0f, 1.0f}) {
    m.SetColor(s.eyes).Push({hr * 0.86f, hr * 1.1f, z * hr * 0.38f}).AddBox({hr * 0.22f, hr * 0.26f, hr * 0.16f});
    m.Pop();
  }
  if (s.wearsCap) {
    m.SetColor(s.cap).Push({-hr * 0.05f, hr * 1.25f, 0.0f}).AddFrustum(hr * 1.04f, hr * 0.8f, hr * 0.6f, 8);
    m.Pop();
    m.SetColor(s.capBrim).Push({hr * 0.85f, hr * 1.3f, 0.0f}, {0.0f, 0.0f, -8.0f}).AddBox({hr * 1.0f, hr * 0.1f, hr * 1.4f});
    m.Pop();
  } else {
    // Without a cap the hair is two boxes, one over the crown and one down the back of the head,
    // leaving the face at +x free.
    m.SetColor(s.hair).Push({-hr * 0.15f, hr * 1.35f, 0.0f}).AddBox({hr * 1.75f, hr * 0.55f, hr * 2.05f});
    m.Pop();
    m.SetColor(s.hair).Push({-hr * 0.75f, hr * 0.95f, 0.0f}).AddBox({hr * 0.5f, hr * 1.0f, hr * 1.95f});
    m.Pop();
  }
  b.head = Bone("Head", b.neck, {0.0f, s.neck, 0.0f}, m);

  const char* sideName[2] = {".L", ".R"};
  for (int i = 0; i < 2; ++i) {
    float z = (i == 0 ? 1.0f : -1.0f);
    Segment(m, s.upperArm, s.armThickness * 1.3f, s.armThickness * 1.05f, s.shirt);
    // With the default style the shoulders sit 0.19 above the chest joint and 0.13 to either side.
    b.upperArm[i] = Bone(std::string("UpperArm") + sideName[i], b.chest, {0.0f, s.chest - 0.03f, z * s.shoulderWidth * 0.5f}, m);
    Segment(m, s.lowerArm, s.armThickness, s.armThickness * 0.8f, s.skin);
    b.lowerArm[i] = Bone(std::string("LowerArm") + sideName[i], b.upperArm[i], {0.0f, -s.upperArm, 0.0f}, m);
    m.SetColor(s.skin).AddSphere(s.handRadius, 0);
    b.hand[i] = Bone(std::string("Hand") + sideName[i], b.lowerArm[i], {0.0f, -s.lowerArm, 0.0f}, m);
  }
  for (int i = 0; i < 2; ++i) {
    float z = (i == 0 ? 1.0f : -1.0f);
    Segment(m, s.upperLeg, s.legThickness * 1.2f, s.legThickness, s.trousers);
    // The joint offsets add up to the leg's length: by default the ankles end 0.03 + 0.3 + 0.28 =
    // 0.61 below the hips.
    b.upperLeg[i] = Bone(std::string("UpperLeg") + sideName[i], b.hips, {0.0f, -0.03f, z * s.hipWidth * 0.5f}, m);
    Segment(m, s.lowerLeg, s.legThickness, s.legThickness * 0.8f, s.trousers);
    b.lowerLeg[i] = Bone(std::string("LowerLeg") + sideName[i], b.upperLeg[i], {0.0f, -s.upperLeg, 0.0f}, m);
    m.SetColor(s.shoes).Push({s.footLength * 0.3f, -s.ankleHeight * 0.5f, 0.0f}).AddBox({s.footLength, s.ankleHeight * 1.2f, s.legThickness * 1.7f});
    m.Pop();
    b.foot[i] = Bone(std::string("Foot") + sideName[i], b.lowerLeg[i], {0.0f, -s.lowerLeg, 0.0f}, m);
  }
  return b;
}

// A null root gives an empty set; a bone that isn't found stays null, so check complete() before
// using them all.
Humanoid::Bones Humanoid::Find(Transform* root) {
  Bones b;
  if (!root) return b;
  b.root = root;
  b.hips = FindByName(root, "Hips");
  b.spine = FindByName(root, "Spine");
  b.chest = FindByName(root, "Chest");
  b.neck = FindByName(root, "Neck");
  b.head = FindByName(root, "Head");
  const char* sideName[2] = {".L", ".R"};
  for (int i = 0; i < 2; ++i) {
    b.upperArm[i] = FindByName(root, std::string("UpperArm") + sideName[i]);
    b.lowerArm[i] = FindByName(root, std::string("LowerArm") + sideName[i]);
    b.hand[i] = FindByName(root, std::string("Hand") + sideName[i]);
    b.upperLeg[i] = FindByName(root, std::string("UpperLeg") + sideName[i]);
    b.lowerLeg[i] = FindByName(root, std::string("LowerLeg") + sideName[i]);
    b.foot[i] = FindByName(root, std::string("Foot") + sideName[i]);
  }
  return b;
}

// Starts at the hips, so the root keeps its own rotation and the person's heading survives.
// Positions stay as they are, and objects attached under a bone have their rotation reset too.
void Humanoid::ResetPose(const Bones& b) {
  std::function<void(Transform*)> reset = [&](Transform* t) {
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (Transform* c : t->children()) reset(c);
  };
  if (b.hips) reset(b.hips);
}

// Sets the world rotation from three perpendicular axes. Local y is fixed opposite to `down`; z is
// `side` less its part along y, so it only comes close when the two aren't square to each other. A
// `down` of almost no length leaves the bone as it was.
void Humanoid::AimDown(Transform* bone, const glm::vec3& down, const glm::vec3& side) {
  float len = glm::length(down);
  if (len < 1e-6f) return;
  glm::vec3 y = -down / len;
  glm::vec3 x = glm::cross(y, side);
  if (glm::length(x) < 1e-5f) x = glm::cross(y, glm::vec3(1.0f, 0.0f, 0.0f));
  x = glm::normalize(x);
  glm::vec3 z = glm::cross(x, y);
  bone->SetRotation(glm::quat_cast(glm::mat3(x, y, z)));
}

// Solves the triangle of upper joint, middle joint and target by the law of cosines. Segment
// lengths are measured from the current joint positions, so any style or scale works. A segment of
// no length, or a target on the upper joint, leaves the pose unchanged.
void Humanoid::Reach(Transform* upper, Transform* lower, Transform* end, const glm::vec3& target,
                     const glm::vec3& bendTowards, const glm::vec3& side) {
  glm::vec3 a = upper->position();
  float l1 = glm::distance(a, lower->position());
  float l2 = glm::distance(lower->position(), end->position());
  glm::vec3 toTarget = target - a;
  float d = glm::length(toTarget);
  if (l1 < 1e-6f || l2 < 1e-6f || d < 1e-6f) return;
  glm::vec3 dir = toTarget / d;
  // Keeps the triangle possible. Segments of 0.3 and 0.28 allow d from 0.0201 to 0.5799; a target
  // beyond that leaves the limb all but straight, pointing at it.
  d = std::clamp(d, std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
  // Only the part of the bend direction square to the target line can move the middle joint
  // sideways. If nothing is left of it, a direction square to both the line and `side` is used.
  glm::vec3 bend = bendTowards - glm::dot(bendTowards, dir) * dir;
  if (glm::length(bend) < 1e-6f) bend = glm::cross(dir, side);
  bend = glm::normalize(bend);
  // cosA belongs to the angle at the upper joint. With lengths 0.3 and 0.28 and d = 0.5 it is
  // 0.872, which puts the middle joint about 0.262 along the line and 0.147 out from it.
  float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d), -1.0f, 1.0f);
  float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
  glm::vec3 knee = a + dir * (l1 * cosA) + bend * (l1 * sinA);
  // Upper first: turning it carries the lower bone along, which would spoil a world rotation
  // already set there. The lower bone aims at the clamped end point, not at the raw target.
  AimDown(upper, knee - a, side);
  AimDown(lower, a + dir * d - knee, side);
}

}  // namespace game
