#include "game/story/bruno_character.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

using glm::vec3;
using glm::vec4;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Transform;

const vec4 kSkin{0.94f, 0.73f, 0.58f, 1.0f};
const vec4 kBlush{0.95f, 0.55f, 0.5f, 1.0f};
const vec4 kHair{0.2f, 0.16f, 0.14f, 1.0f};
const vec4 kJacket{0.97f, 0.96f, 0.92f, 1.0f};
const vec4 kHat{1.0f, 1.0f, 0.98f, 1.0f};
const vec4 kHatShade{0.9f, 0.9f, 0.88f, 1.0f};
const vec4 kApron{0.86f, 0.2f, 0.17f, 1.0f};
const vec4 kApronDark{0.7f, 0.14f, 0.12f, 1.0f};
const vec4 kTrousers{0.24f, 0.23f, 0.27f, 1.0f};
const vec4 kMouth{0.45f, 0.12f, 0.12f, 1.0f};

void Ball(MeshBuilder& b, const vec3& at, float r, const vec4& c, const vec3& scale = vec3(1.0f), int sub = 1) {
  b.SetColor(c).Push(at, vec3(0.0f), scale).AddSphere(r, sub);
  b.Pop();
}
void Box(MeshBuilder& b, const vec3& at, const vec3& size, const vec4& c, const vec3& euler = vec3(0.0f)) {
  b.SetColor(c).Push(at, euler).AddBox(size);
  b.Pop();
}
GameObject* Part(const std::string& name, Transform* bone, MeshBuilder& b, const vec3& at = vec3(0.0f)) {
  GameObject* g = GameObject::Create(name, bone);
  g->transform().SetLocalPosition(at);
  g->AddComponent<platform::MeshRenderer>(b.Build(name));
  return g;
}

Humanoid::Style BrunoStyle() {
  Humanoid::Style s;
  s.skin = kSkin;
  s.hair = kHair;
  s.eyes = {0.15f, 0.1f, 0.08f, 1.0f};
  s.shirt = kJacket;
  s.hasStripe = false;
  s.trousers = kTrousers;
  s.shoes = {0.15f, 0.12f, 0.1f, 1.0f};
  s.wearsCap = false;
  s.headRadius = 0.115f;
  s.torsoWidth = 0.25f;
  s.torsoDepth = 0.17f;
  s.belly = 1.45f;
  s.shoulderWidth = 0.3f;
  s.armThickness = 0.05f;
  s.legThickness = 0.065f;
  s.hipWidth = 0.16f;
  return s;
}

// The head in the head bone's space (face towards +x): skull, ears, a big nose, eyes, cheeks,
// the moustache, hair under the hat, and the chef's hat.
std::shared_ptr<platform::Mesh> HeadMesh(float hr) {
  MeshBuilder b;
  const vec3 C(0.0f, hr * 0.95f, 0.0f);
  auto H = [&](float x, float y, float z) { return C + vec3(x, y, z) * hr; };
  Ball(b, C, hr, kSkin);
  Ball(b, H(0.15f, -0.45f, 0.0f), hr * 0.8f, kSkin, {1.0f, 0.75f, 1.05f});  // jowls
  for (float z : {-1.0f, 1.0f}) {
    Ball(b, H(0.0f, -0.05f, 0.98f * z), hr * 0.24f, vec4(kSkin.r * 0.92f, kSkin.g * 0.92f, kSkin.b * 0.92f, 1.0f), {0.6f, 1.0f, 0.5f}, 0);
    // Eyes: the white, the dark eye in front of it.
    Box(b, H(0.86f, 0.16f, 0.36f * z), vec3(0.2f, 0.3f, 0.26f) * hr, vec4(1.0f));
    Box(b, H(0.93f, 0.14f, 0.34f * z), vec3(0.16f, 0.2f, 0.14f) * hr, {0.15f, 0.1f, 0.08f, 1.0f});
    Ball(b, H(0.82f, -0.22f, 0.58f * z), hr * 0.2f, kBlush, {0.5f, 0.8f, 1.0f}, 0);
  }
  Ball(b, H(1.04f, -0.1f, 0.0f), hr * 0.3f, vec4(0.95f, 0.66f, 0.54f, 1.0f));  // the nose
  // The moustache: two thick curls sweeping out and up from under the nose.
  for (float z : {-1.0f, 1.0f}) {
    Box(b, H(1.0f, -0.33f, 0.3f * z), vec3(0.22f, 0.2f, 0.55f) * hr, kHair, {-14.0f * z, 0.0f, 0.0f});
    Box(b, H(0.9f, -0.22f, 0.68f * z), vec3(0.2f, 0.16f, 0.3f) * hr, kHair, {-45.0f * z, 0.0f, 0.0f});
  }
  // Hair around the back and sides, under the hat.
  Box(b, H(-0.72f, -0.05f, 0.0f), vec3(0.5f, 0.9f, 1.9f) * hr, kHair);
  for (float z : {-1.0f, 1.0f}) Box(b, H(-0.15f, 0.05f, 0.95f * z), vec3(0.9f, 0.6f, 0.2f) * hr, kHair);
  // The chef's hat: a band round the brow and a tall puffed crown.
  b.SetColor(kHat).Push(H(-0.05f, 0.45f, 0.0f), {0.0f, 0.0f, 8.0f}).AddCylinder(hr * 1.04f, hr * 0.5f, 12);
  b.Pop();
  b.SetColor(kHatShade).Push(H(-0.1f, 0.95f, 0.0f), {0.0f, 0.0f, 8.0f}).AddFrustum(hr * 0.95f, hr * 1.2f, hr * 0.8f, 12);
  b.Pop();
  Ball(b, H(-0.2f, 1.85f, 0.0f), hr * 1.25f, kHat, {1.0f, 0.75f, 1.0f});
  for (int i = 0; i < 6; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 6.0f;
    Ball(b, H(-0.2f + 0.75f * std::cos(a), 1.75f, 0.75f * std::sin(a)), hr * 0.55f, i % 2 ? kHat : kHatShade);
  }
  return b.Build("Bruno Head");
}

// The apron, neckerchief and jacket buttons over the humanoid's torso.
void Dress(const Humanoid::Style& s, const Humanoid::Bones& bones) {
  MeshBuilder b;
  const float front = s.torsoDepth * s.belly * 0.5f;
  // Over the belly (spine) and down over the thighs (hips), with ties round the back.
  Box(b, {front + 0.006f, s.spine * 0.5f, 0.0f}, {0.012f, s.spine * 1.02f, s.torsoWidth * s.belly * 0.82f}, kApron);
  Box(b, {0.0f, s.spine * 0.55f, 0.0f}, {s.torsoDepth * s.belly * 1.04f, 0.03f, s.torsoWidth * s.belly * 0.99f}, kApronDark);
  Part("Apron", bones.spine, b);
  Box(b, {front + 0.01f, -0.16f, 0.0f}, {0.014f, 0.34f, s.torsoWidth * s.belly * 0.82f}, kApron);
  Box(b, {front + 0.018f, -0.14f, 0.0f}, {0.004f, 0.1f, s.torsoWidth * 0.5f}, kApronDark);  // the pocket
  Part("Apron Skirt", bones.hips, b);
  const float chestFront = s.torsoDepth * 1.05f * 0.5f;
  Box(b, {chestFront + 0.004f, s.chest * 0.3f, 0.0f}, {0.01f, s.chest * 0.6f, s.torsoWidth * 0.62f}, kApron);
  for (float z : {-1.0f, 1.0f}) {
    Box(b, {chestFront + 0.003f, s.chest * 0.75f, 0.09f * z}, {0.008f, s.chest * 0.5f, 0.018f}, kApron,
        {-12.0f * z, 0.0f, 0.0f});
    Ball(b, {chestFront + 0.006f, s.chest * 0.68f, 0.055f * z}, 0.011f, {0.3f, 0.28f, 0.3f, 1.0f}, vec3(1.0f), 0);
  }
  // The red neckerchief knotted at the throat.
  b.SetColor(kApron).Push({chestFront * 0.7f, s.chest * 0.97f, 0.0f}, {0.0f, 0.0f, -10.0f}).AddCylinder(0.06f, 0.035f, 8);
  b.Pop();
  b.SetColor(kApronDark).Push({chestFront + 0.01f, s.chest * 0.86f, 0.0f}, {0.0f, 0.0f, 180.0f}).AddCone(0.035f, 0.07f, 4);
  b.Pop();
  Part("Apron Bib", bones.chest, b);
  // Chef's sleeves down to the wrists.
  for (int i = 0; i < 2; ++i) {
    b.SetColor(kJacket).Push(vec3(0.0f), {180.0f, 0.0f, 0.0f}).AddFrustum(s.armThickness * 1.15f, s.armThickness * 1.05f,
                                                                       s.lowerArm * 0.75f, 6);
    b.Pop();
    Part("Sleeve", bones.lowerArm[i], b);
  }
}

float Wave(float t, float rate, float phase = 0.0f) { return std::sin(t * rate + phase); }

}  // namespace

BrunoCharacter* BrunoCharacter::Build(Transform* parent) {
  GameObject* root = GameObject::Create("Bruno", parent);
  Humanoid::Style s = BrunoStyle();
  GameObject* body = GameObject::Create("Body", &root->transform());
  const float hipHeight = s.upperLeg + s.lowerLeg + s.ankleHeight * 1.1f;
  // The humanoid faces +x; a quarter turn faces him to the camera, a little to its left.
  body->transform().SetLocalEulerAngles({0.0f, 80.0f, 0.0f});
  body->transform().SetLocalPosition({0.0f, hipHeight, 0.0f});
  auto* bruno = root->AddComponent<BrunoCharacter>();
  bruno->bones = Humanoid::Build(s, &body->transform(), "Humanoid");
  if (!bruno->bones.complete()) return bruno;
  if (auto* r = bruno->bones.head->gameObject()->GetComponent<platform::MeshRenderer>()) r->mesh = HeadMesh(s.headRadius);
  Dress(s, bruno->bones);
  const float hr = s.headRadius;
  const vec3 C(0.0f, hr * 0.95f, 0.0f);
  MeshBuilder b;
  Box(b, vec3(0.0f), vec3(0.1f, 0.12f, 0.34f) * hr, kMouth);
  Box(b, {0.0f, 0.04f * hr, 0.0f}, vec3(0.08f, 0.04f, 0.26f) * hr, vec4(1.0f));  // teeth under the moustache
  bruno->mouth = Part("Mouth", bruno->bones.head, b, C + vec3(0.97f, -0.55f, 0.0f) * hr);
  for (int i = 0; i < 2; ++i) {
    float z = i == 0 ? 1.0f : -1.0f;
    Box(b, vec3(0.0f), vec3(0.16f, 0.13f, 0.42f) * hr, kHair);
    GameObject* brow = Part(i == 0 ? "Brow.L" : "Brow.R", bruno->bones.head, b, C + vec3(0.9f, 0.44f, 0.37f * z) * hr);
    (i == 0 ? bruno->browLeft : bruno->browRight) = brow;
  }
  return bruno;
}

BrunoCharacter::Pose BrunoCharacter::PoseFor(StoryMood mood, float t, bool talking) {
  Pose p;
  const float breathe = Wave(t, 1.7f);
  const float talk = talking ? 1.0f : 0.0f;
  p["Chest"] = {0.0f, 0.0f, 1.2f * breathe};
  switch (mood) {
    case StoryMood::neutral:
      // One hand explains, the other rests.
      p["UpperArm.R"] = {22.0f, 0.0f, 32.0f + 6.0f * talk * Wave(t, 5.0f)};
      p["LowerArm.R"] = {-10.0f, 20.0f, 62.0f + 14.0f * talk * Wave(t, 7.0f, 0.6f)};
      p["Hand.R"] = {0.0f, 0.0f, 20.0f};
      p["UpperArm.L"] = {-12.0f, 0.0f, 4.0f};
      p["LowerArm.L"] = {0.0f, 0.0f, 14.0f};
      p["Head"] = {3.0f, 6.0f, -3.0f + 4.0f * talk * Wave(t, 6.0f)};
      p["Brow"] = {0.0f, 0.0f, 0.0f};
      break;
    case StoryMood::happy:
      // Both arms thrown open, a little bounce.
      p["UpperArm.L"] = {-72.0f, 0.0f, 28.0f + 6.0f * talk * Wave(t, 6.0f)};
      p["UpperArm.R"] = {72.0f, 0.0f, 28.0f + 6.0f * talk * Wave(t, 6.0f, 1.0f)};
      p["LowerArm.L"] = {-30.0f, 0.0f, 50.0f};
      p["LowerArm.R"] = {30.0f, 0.0f, 50.0f};
      p["Head"] = {0.0f, 0.0f, 9.0f + 5.0f * talk * Wave(t, 8.0f)};
      p["Spine"] = {0.0f, 0.0f, 4.0f + 2.0f * talk * Wave(t, 8.0f)};
      p["Brow"] = {0.0f, 0.045f, 0.0f};
      break;
    case StoryMood::scoff:
      // Hands on hips, head turned away and tipped back.
      p["UpperArm.L"] = {-42.0f, 0.0f, -18.0f};
      p["UpperArm.R"] = {42.0f, 0.0f, -18.0f};
      p["LowerArm.L"] = {95.0f, 0.0f, 25.0f};
      p["LowerArm.R"] = {-95.0f, 0.0f, 25.0f};
      p["Head"] = {-6.0f, -32.0f, 12.0f + 3.0f * talk * Wave(t, 5.0f)};
      p["Spine"] = {0.0f, 0.0f, -3.0f};
      p["Brow"] = {0.0f, -0.02f, 1.0f};
      break;
    case StoryMood::talkUnderBreath:
      // Eyes down, a hand at his cheek, shoulders drawn in.
      p["UpperArm.R"] = {-8.0f, 0.0f, 38.0f};
      p["LowerArm.R"] = {-20.0f, 0.0f, 128.0f + 4.0f * talk * Wave(t, 9.0f)};
      p["Hand.R"] = {0.0f, 0.0f, 30.0f};
      p["UpperArm.L"] = {-6.0f, 0.0f, 12.0f};
      p["LowerArm.L"] = {20.0f, 0.0f, 60.0f};
      p["Head"] = {8.0f, 24.0f, -16.0f + 2.0f * talk * Wave(t, 10.0f)};
      p["Chest"] = {0.0f, 0.0f, -8.0f + 1.0f * breathe};
      p["Brow"] = {0.0f, 0.01f, -1.0f};
      break;
  }
  return p;
}

void BrunoCharacter::Act(StoryMood mood, float seconds) {
  mood_ = mood;
  talkLeft_ = seconds;
}

void BrunoCharacter::Update() { Apply(platform::Time::deltaTime()); }

void BrunoCharacter::Apply(float dt) {
  if (!bones.complete()) return;
  time_ += dt;
  talkLeft_ = std::max(0.0f, talkLeft_ - dt);
  const Pose target = PoseFor(mood_, time_, talking());
  // Ease towards the mood's pose so a change of mood is a movement, not a jump.
  const float k = 1.0f - std::exp(-dt * 9.0f);
  for (const auto& [name, euler] : target) current_[name] += (euler - current_[name]) * k;
  for (auto& [name, euler] : current_)
    if (!target.count(name)) euler += (vec3(0.0f) - euler) * k;
  auto bone = [&](const std::string& name) -> Transform* {
    Humanoid::Bones& b = bones;
    if (name == "Spine") return b.spine;
    if (name == "Chest") return b.chest;
    if (name == "Head") return b.head;
    if (name == "UpperArm.L") return b.upperArm[0];
    if (name == "UpperArm.R") return b.upperArm[1];
    if (name == "LowerArm.L") return b.lowerArm[0];
    if (name == "LowerArm.R") return b.lowerArm[1];
    if (name == "Hand.L") return b.hand[0];
    if (name == "Hand.R") return b.hand[1];
    return nullptr;
  };
  for (const auto& [name, euler] : current_)
    if (Transform* t = bone(name)) t->SetLocalRotation(Transform::Euler(euler));
  // The face: brows lift (x of "Brow" in units of the head), tilt in or out (z), the mouth opens
  // in the syllables while he talks and widens in a smile when he is happy.
  const vec3 brow = current_["Brow"];
  const float hr = 0.115f;
  for (int i = 0; i < 2; ++i) {
    GameObject* g = (i == 0 ? browLeft : browRight).get();
    if (!g) continue;
    float z = i == 0 ? 1.0f : -1.0f;
    vec3 base = vec3(0.0f, hr * 0.95f, 0.0f) + vec3(0.9f, 0.44f, 0.37f * z) * hr;
    g->transform().SetLocalPosition(base + vec3(0.0f, brow.y, 0.0f));
    g->transform().SetLocalEulerAngles({brow.z * 14.0f * z, 0.0f, 0.0f});
  }
  if (GameObject* m = mouth.get()) {
    float open = talking() ? 0.5f + 0.5f * std::fabs(Wave(time_, 11.0f)) : 0.0f;
    float wide = mood_ == StoryMood::happy ? 1.25f : mood_ == StoryMood::talkUnderBreath ? 0.7f : 1.0f;
    m->transform().SetLocalScale({1.0f, 0.6f + 1.6f * open * (mood_ == StoryMood::talkUnderBreath ? 0.4f : 1.0f), wide});
  }
}

}  // namespace game
