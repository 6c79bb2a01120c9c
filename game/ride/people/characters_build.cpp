// Dressing the shared humanoid as one of the customers: proportions from the look, a head of
// its own (face, hair, hats, glasses, beards), and clothes and accessories laid over the
// humanoid's body parts. Sizes are in units of the humanoid's head radius (hr) on the head,
// and of its own body measures elsewhere, so every piece stays in place at any build.
#include <algorithm>
#include <cmath>

#include "game/ride/people/character_animator.h"
#include "game/ride/people/character_look.h"
#include "game/ride/people/characters.h"
#include "game/ride/people/humanoid.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

using platform::GameObject;
using platform::MeshBuilder;
using platform::Transform;
using glm::vec3;
using glm::vec4;

// The ride places a customer at 0.72 of its template's size; the template is drawn that much
// larger so the customer stands as tall as the rider.
constexpr float kTemplateScale = 1.0f / 0.72f;

// Alpha is kept and the channels are not clamped, so a factor above 1 can take a bright channel
// past 1.
vec4 Shade(const vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Builds what the builder holds into a new object under the bone, so the piece follows that bone's
// animation. An empty builder adds no object, which lets Dress call this without asking whether
// anything was drawn. The name must not be that of a bone moved by a clip:
// CharacterAnimator::FindBones keeps only the first object it meets for each name.
void AddPart(Transform* bone, const std::string& name, MeshBuilder& b) {
  if (b.empty()) return;
  GameObject* g = GameObject::Create(name, bone);
  g->AddComponent<platform::MeshRenderer>(b.Build(name));
}

// A tube hanging from a joint along -y, as the humanoid's limbs do.
void Hanging(MeshBuilder& b, float length, float r0, float r1, const vec4& c, float y0 = 0.0f) {
  // The half turn about x points the frustum down, so r0 is the radius at the joint and r1 the one
  // at the far end. y0 raises the start above the joint.
  b.SetColor(c);
  b.Push({0.0f, y0, 0.0f}, {180.0f, 0.0f, 0.0f}).AddFrustum(r0, r1, length, 6);
  b.Pop();
}

// `at` is the centre of the box and `euler` turns it about that point, in degrees. Each Push needs
// its Pop, or the next piece would be placed relative to this one.
void Box(MeshBuilder& b, const vec3& at, const vec3& size, const vec4& c, const vec3& euler = vec3(0.0f)) {
  b.SetColor(c).Push(at, euler).AddBox(size);
  b.Pop();
}

void Ball(MeshBuilder& b, const vec3& at, float r, const vec4& c, const vec3& scale = vec3(1.0f), int sub = 0) {
  b.SetColor(c).Push(at, vec3(0.0f), scale).AddSphere(r, sub);
  b.Pop();
}

// A dome over the top of the head, tilted back by `tilt` degrees so it covers the crown and
// the back of the head and leaves the face free.
void Dome(MeshBuilder& b, const vec3& centre, float radius, float tilt, const vec4& c, float yScale = 1.0f) {
  // The profile runs from the rim to the crown in steps of 18 degrees: i = 0 gives (radius, 0) and
  // i = 5 gives about (0, radius * yScale). A positive tilt about z lifts the rim on the +x side,
  // where the face is, and lowers it behind.
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 5; ++i) {
    float a = 1.5707963f * i / 5.0f;
    profile.push_back({radius * std::cos(a), radius * std::sin(a) * yScale});
  }
  b.SetColor(c).Push(centre, {0.0f, 0.0f, tilt}).AddLathe(profile, 10);
  b.Pop();
}

// Turns a look into the humanoid's measures and colours. The result also feeds HeadMesh and Dress,
// so the pieces they add are sized from the same numbers as the body under them.
Humanoid::Style StyleFor(const CharacterLook& l, int id) {
  Humanoid::Style s;
  float w = l.build;
  s.skin = l.skin;
  s.eyes = l.eyes;
  s.shirt = l.top;
  s.shirtStripe = l.topAccent;
  s.hasStripe = l.topStyle == "sweater";
  s.trousers = l.legs;
  s.shoes = l.shoes;
  s.wearsCap = false;
  s.hair = l.hair;
  // The width takes the whole of `build`, the other measures only part of it, and at build 1 each
  // factor is 1. At build 1.6 the torso is 1.6 times as wide but 0.85 + 0.24 = 1.09 times as deep,
  // and the limbs are 0.75 + 0.4 = 1.15 times as thick.
  s.torsoWidth *= w;
  s.torsoDepth *= 0.85f + 0.15f * w;
  // The belly only grows: build 1.6 gives 1 + 0.6 * 1.2 = 1.72, while build 0.6 would give 0.52
  // and is held at 1.
  s.belly = std::max(1.0f, 1.0f + (w - 1.0f) * 1.2f);
  s.hipWidth *= 0.6f + 0.4f * w;
  s.shoulderWidth *= 0.7f + 0.3f * w;
  s.legThickness *= 0.75f + 0.25f * w;
  s.armThickness *= 0.75f + 0.25f * w;
  // Children get a bigger head for their size; everyone else varies a little.
  s.headRadius = l.height < 0.9f ? 0.115f : 0.095f + 0.004f * static_cast<float>(id % 4);
  // Overalls take the `top` colour themselves, so it moves to the trousers and the accent colours
  // the shirt beneath. Dress draws the bib and waist in the same `top` colour, which joins them to
  // the legs.
  if (l.topStyle == "overalls") {
    s.shirt = l.topAccent;
    s.trousers = l.top;
  }
  // Under a skirt or dress the legs are bare, so they take the skin colour. This comes after the
  // overalls case and overrides the trousers colour set there.
  if (l.legsStyle == "skirt" || l.topStyle == "dress") s.trousers = l.skin;
  return s;
}

// The whole head: skull, ears, nose, eyes, brows, mouth, hair, headwear and face accessories.
std::shared_ptr<platform::Mesh> HeadMesh(const CharacterLook& l, const Humanoid::Style& s, int id) {
  // Everything goes into one builder and so one mesh, which Build puts on the head bone in place
  // of the humanoid's own head. The order of the pieces does not matter, as they are solid shapes
  // that overlap; what shows is decided by how far each one stands out.
  MeshBuilder b;
  const float hr = s.headRadius;
  // The skull's centre lies 0.95 radii above the head bone, so the skull reaches slightly below
  // the joint and leaves no gap at the neck.
  const vec3 C(0.0f, hr * 0.95f, 0.0f);
  // H places a point in head radii from the skull's centre: +x is the face, +y up and z the sides,
  // so H(1, 0, 0) is the foremost point of the skull.
  auto H = [&](float x, float y, float z) { return C + vec3(x, y, z) * hr; };
  const vec4 skin = l.skin, darkSkin = Shade(l.skin, 0.86f);
  const vec4 hair = l.hair;
  const vec4 mouthColour(0.45f, 0.1f, 0.12f, 1.0f);
  // Used only for the brows: without hair, or with a mohawk, they are a darker skin tone instead
  // of the hair colour.
  const bool bald = l.hairStyle == "none" || l.hairStyle == "mohawk";

  Ball(b, C, hr, skin, vec3(1.0f), 1);
  for (float z : {-1.0f, 1.0f}) Ball(b, H(0.0f, -0.05f, 0.97f * z), hr * 0.22f, darkSkin, {0.6f, 1.0f, 0.5f});
  // Noses come in three shapes.
  switch (id % 3) {
    case 0: Box(b, H(0.98f, -0.1f, 0.0f), vec3(0.3f, 0.28f, 0.25f) * hr, darkSkin); break;
    case 1: Ball(b, H(0.95f, -0.12f, 0.0f), hr * 0.2f, darkSkin); break;
    default:
      b.SetColor(darkSkin).Push(H(0.88f, -0.2f, 0.0f), {0.0f, 0.0f, -90.0f}).AddCone(hr * 0.17f, hr * 0.3f, 4);
      b.Pop();
  }
  // Eyes: a white with the coloured eye in front, and the brows over them.
  const vec4 brow = bald ? Shade(skin, 0.6f) : Shade(hair, 0.85f);
  for (float z : {-1.0f, 1.0f}) {
    Box(b, H(0.84f, 0.17f, 0.36f * z), vec3(0.2f, 0.3f, 0.26f) * hr, vec4(1.0f));
    Box(b, H(0.9f, 0.15f, 0.36f * z), vec3(0.18f, 0.2f, 0.14f) * hr, l.eyes);
    // The tilt is mirrored by z so that the brows match. Even ids get brows that rise towards the
    // outside, odd ids brows that fall. With the three noses this makes six combinations before
    // the faces repeat.
    Box(b, H(0.84f, 0.44f, 0.38f * z), vec3(0.12f, 0.07f, 0.32f) * hr, brow, {(id % 2 ? 8.0f : -6.0f) * z, 0, 0});
  }
  // Mouth.
  if (l.mouth == "smile") {
    Box(b, H(0.92f, -0.44f, 0.0f), vec3(0.1f, 0.07f, 0.24f) * hr, mouthColour);
    // The corners sit higher than the middle, -0.38 against -0.44, and the mirrored turn raises
    // their outer ends, which bends the mouth upwards.
    for (float z : {-1.0f, 1.0f})
      Box(b, H(0.89f, -0.38f, 0.16f * z), vec3(0.1f, 0.07f, 0.12f) * hr, mouthColour, {-35.0f * z, 0.0f, 0.0f});
  } else if (l.mouth == "grin") {
    Box(b, H(0.9f, -0.42f, 0.0f), vec3(0.12f, 0.16f, 0.42f) * hr, mouthColour);
    Box(b, H(0.93f, -0.38f, 0.0f), vec3(0.1f, 0.07f, 0.36f) * hr, vec4(1.0f));
  } else if (l.mouth == "open") {
    Box(b, H(0.91f, -0.44f, 0.0f), vec3(0.12f, 0.18f, 0.18f) * hr, mouthColour);
  } else {
    // "flat" is drawn here, and so would be a new mouth name without a branch of its own.
    Box(b, H(0.92f, -0.42f, 0.0f), vec3(0.1f, 0.05f, 0.3f) * hr, mouthColour);
  }

  // Hair.
  const std::string& st = l.hairStyle;
  // At 1.08 radii the hair stands just clear of the skull, and its centre is set back a little to
  // free the forehead. Hats use 1.13 or more where they cover the same area, so they hide this
  // layer; keep that order if a radius changes.
  auto crown = [&](float tilt) { Dome(b, H(-0.06f, 0.02f, 0.0f), hr * 1.08f, tilt, hair); };
  if (st == "short") {
    crown(32.0f);
  } else if (st == "spiky") {
    crown(32.0f);
    // Seven spikes fan from -60 to 60 degrees across the head. The middle one stands at x = -0.1
    // and the outer ones at -0.325, so the row curves back at the sides, and each leans outwards
    // by half its angle.
    for (int i = 0; i < 7; ++i) {
      float a = -60.0f + 20.0f * i;
      float rad = glm::radians(a);
      vec3 at = H(-0.25f + 0.15f * std::cos(rad * 2.0f), 0.8f, 0.55f * std::sin(rad));
      b.SetColor(hair).Push(at, {a * 0.5f, 0.0f, 20.0f}).AddCone(hr * 0.22f, hr * 0.55f, 4);
      b.Pop();
    }
  } else if (st == "curly") {
    crown(30.0f);
    // A ring of 12 overlapping balls around the crown. sin(3a) makes the height rise and fall
    // three times, between 0.63 and 0.87, and every other ball is darker so that single curls can
    // be told apart.
    for (int i = 0; i < 12; ++i) {
      float a = 6.2831853f * i / 12.0f;
      Ball(b, H(-0.3f + 0.5f * std::cos(a), 0.75f + 0.12f * std::sin(a * 3.0f), 0.75f * std::sin(a)), hr * 0.34f,
           Shade(hair, i % 2 ? 1.0f : 0.88f));
    }
  } else if (st == "afro") {
    // Set back so the face stays clear: the front reaches -0.42 + 1.5 * 0.85 = 0.855, while the
    // eyes stand out to 0.99.
    Ball(b, H(-0.42f, 0.42f, 0.0f), hr * 1.5f, hair, {0.85f, 0.9f, 1.08f}, 1);
  } else if (st == "long" || st == "bob") {
    crown(28.0f);
    // `bottom` is where the back panel ends. For "long" the length is 0.55 + 1.6 = 2.15, and
    // centring the box half of that below 0.55 keeps its top edge fixed for both styles. The side
    // panels are 0.2 shorter and start 0.1 lower.
    float bottom = st == "long" ? -1.6f : -0.6f;
    float len = 0.55f - bottom;
    Box(b, H(-0.8f, 0.55f - len * 0.5f, 0.0f), vec3(0.35f, len, 1.9f) * hr, hair);
    for (float z : {-1.0f, 1.0f})
      Box(b, H(-0.15f, 0.45f - (len - 0.2f) * 0.5f, 0.98f * z), vec3(1.1f, len - 0.2f, 0.22f) * hr, hair);
  } else if (st == "bun") {
    crown(30.0f);
    Ball(b, H(-0.72f, 0.85f, 0.0f), hr * 0.5f, hair, vec3(1.0f), 1);
  } else if (st == "ponytail") {
    crown(30.0f);
    Ball(b, H(-1.02f, 0.3f, 0.0f), hr * 0.3f, hair);
    // A turn of 165 degrees about z points the frustum down and slightly back, so the tail hangs
    // clear of the neck.
    b.SetColor(hair).Push(H(-1.12f, 0.2f, 0.0f), {0.0f, 0.0f, 165.0f}).AddFrustum(hr * 0.3f, hr * 0.12f, hr * 1.4f, 6);
    b.Pop();
  } else if (st == "mohawk") {
    Box(b, H(-0.1f, 1.0f, 0.0f), vec3(1.5f, 0.85f, 0.26f) * hr, hair, {0.0f, 0.0f, 12.0f});
  } else if (st == "headscarf") {
    // The scarf takes the hair colour, as do the brows above. Its tilt is only 8 degrees against
    // about 30 for hair, so it comes lower over the forehead, and the last box closes it under the
    // chin.
    Dome(b, H(0.0f, 0.0f, 0.0f), hr * 1.14f, 8.0f, hair);
    Box(b, H(-0.85f, -0.45f, 0.0f), vec3(0.35f, 1.7f, 2.1f) * hr, hair);
    for (float z : {-1.0f, 1.0f}) Box(b, H(-0.2f, -0.35f, 1.02f * z), vec3(1.2f, 1.3f, 0.2f) * hr, hair);
    Box(b, H(0.1f, -1.1f, 0.0f), vec3(1.3f, 0.35f, 2.0f) * hr, Shade(hair, 0.9f));
  }

  // Headwear.
  if (l.Has("cap")) {
    // Headwear is tested piece by piece with no else, so two hats in one look are both drawn. The
    // hair is not removed under a hat; it is covered only as far as the hat is larger.
    vec4 c = l.ColorOf("cap");
    Dome(b, H(-0.05f, 0.05f, 0.0f), hr * 1.13f, 14.0f, c, 0.9f);
    // The brim is one radius deep and centred at x = 1, so it reaches from 0.5, inside the dome,
    // to 1.5 in front of the face. The negative turn dips its front edge.
    Box(b, H(1.0f, 0.38f, 0.0f), vec3(1.0f, 0.1f, 1.4f) * hr, Shade(c, 0.85f), {0.0f, 0.0f, -8.0f});
  }
  if (l.Has("beanie")) {
    vec4 c = l.ColorOf("beanie");
    Dome(b, H(-0.05f, 0.12f, 0.0f), hr * 1.14f, 12.0f, c, 1.1f);
    // The band has radius 1.16 against the dome's 1.14, so it shows as a turned-up edge. Its tilt
    // equals the dome's to keep it level with the rim.
    b.SetColor(Shade(c, 0.85f)).Push(H(-0.02f, 0.05f, 0.0f), {0.0f, 0.0f, 12.0f}).AddCylinder(hr * 1.16f, hr * 0.3f, 10);
    b.Pop();
    Ball(b, H(-0.3f, 1.25f, 0.0f), hr * 0.25f, Shade(c, 1.1f));
  }
  if (l.Has("tophat")) {
    vec4 c = l.ColorOf("tophat");
    b.SetColor(c).Push(H(-0.05f, 0.6f, 0.0f)).AddCylinder(hr * 0.85f, hr * 1.4f, 10);
    b.Pop();
    b.SetColor(c).Push(H(-0.05f, 0.6f, 0.0f)).AddCylinder(hr * 1.4f, hr * 0.08f, 12);
    b.Pop();
    // Slightly wider than the hat's body, 0.87 against 0.85; at an equal radius the two surfaces
    // would coincide and flicker.
    b.SetColor({0.75f, 0.15f, 0.15f, 1.0f}).Push(H(-0.05f, 0.72f, 0.0f)).AddCylinder(hr * 0.87f, hr * 0.22f, 10);
    b.Pop();
  }
  if (l.Has("sunhat")) {
    vec4 c = l.ColorOf("sunhat");
    b.SetColor(c).Push(H(0.0f, 0.5f, 0.0f), {0.0f, 0.0f, -6.0f}).AddCylinder(hr * 2.0f, hr * 0.07f, 12);
    b.Pop();
    Dome(b, H(-0.02f, 0.5f, 0.0f), hr * 0.95f, 0.0f, c, 0.8f);
    b.SetColor({0.85f, 0.3f, 0.45f, 1.0f}).Push(H(-0.02f, 0.52f, 0.0f)).AddCylinder(hr * 0.97f, hr * 0.2f, 10);
    b.Pop();
  }
  if (l.Has("headband")) {
    b.SetColor(l.ColorOf("headband")).Push(H(0.0f, 0.3f, 0.0f), {0.0f, 0.0f, 10.0f}).AddCylinder(hr * 1.02f, hr * 0.24f, 10);
    b.Pop();
  }
  if (l.Has("headphones")) {
    vec4 c = l.ColorOf("headphones");
    for (int i = 0; i <= 6; ++i) {
      float a = glm::radians(-75.0f + 25.0f * i);
      Box(b, C + vec3(-0.05f, std::cos(a) * 1.14f, std::sin(a) * 1.14f) * hr, vec3(0.18f, 0.14f, 0.32f) * hr, c,
          {-glm::degrees(a), 0.0f, 0.0f});
    }
    for (float z : {-1.0f, 1.0f}) {
      // A quarter turn about x lays the cylinder's axis along z, and the sign of z points each cup
      // outwards.
      b.SetColor(c).Push(H(-0.05f, 0.0f, 0.95f * z), {90.0f * z, 0.0f, 0.0f}).AddCylinder(hr * 0.34f, hr * 0.25f, 8);
      b.Pop();
    }
  }
  if (l.Has("flower")) {
    // On the side the camera sees.
    vec3 at = l.Has("sunhat") ? H(0.1f, 0.68f, -0.95f) : H(0.1f, 0.55f, -0.95f);
    vec4 c = l.ColorOf("flower");
    // Five petals 72 degrees apart. The yellow centre lies further out, -0.12 against -0.05 along
    // z, so it is not buried between them.
    for (int i = 0; i < 5; ++i) {
      float a = 6.2831853f * i / 5.0f;
      Ball(b, at + vec3(0.22f * std::cos(a), 0.22f * std::sin(a), -0.05f) * hr, hr * 0.15f, c);
    }
    Ball(b, at + vec3(0.0f, 0.0f, -0.12f) * hr, hr * 0.13f, {1.0f, 0.85f, 0.2f, 1.0f});
  }

  // Faces.
  if (l.Has("glasses")) {
    vec4 c = l.ColorOf("glasses");
    // Each lens is an open frame of four bars around the eye's centre, so the eye stays visible.
    // The fifth bar is the arm, running from x = 0 beside the ear to x = 1 at the frame; the
    // bridge follows after the loop.
    for (float z : {-1.0f, 1.0f}) {
      vec3 e = H(1.0f, 0.15f, 0.36f * z);
      Box(b, e + vec3(0, 0.2f, 0) * hr, vec3(0.06f, 0.06f, 0.46f) * hr, c);
      Box(b, e - vec3(0, 0.2f, 0) * hr, vec3(0.06f, 0.06f, 0.46f) * hr, c);
      Box(b, e + vec3(0, 0, 0.22f) * hr, vec3(0.06f, 0.46f, 0.06f) * hr, c);
      Box(b, e - vec3(0, 0, 0.22f) * hr, vec3(0.06f, 0.46f, 0.06f) * hr, c);
      Box(b, H(0.5f, 0.2f, 0.92f * z), vec3(1.0f, 0.05f, 0.05f) * hr, c);
    }
    Box(b, H(1.0f, 0.2f, 0.0f), vec3(0.06f, 0.05f, 0.3f) * hr, c);
  }
  if (l.Has("sunglasses")) {
    vec4 c = l.ColorOf("sunglasses");
    for (float z : {-1.0f, 1.0f}) {
      // A solid block instead of a frame. It spans x from 0.94 to 1.04 and so covers the eye,
      // whose front is at 0.99.
      Box(b, H(0.99f, 0.15f, 0.36f * z), vec3(0.1f, 0.32f, 0.44f) * hr, c);
      Box(b, H(0.5f, 0.22f, 0.93f * z), vec3(1.0f, 0.06f, 0.05f) * hr, c);
    }
    Box(b, H(1.0f, 0.22f, 0.0f), vec3(0.08f, 0.07f, 0.3f) * hr, c);
  }
  if (l.Has("beard")) {
    vec4 c = l.ColorOf("beard");
    // The front stops at 0.45 + 0.425 = 0.875, behind the front of the mouth pieces at 0.94 or
    // more, so the mouth still shows. Moving this block forward would bury it.
    Box(b, H(0.45f, -0.75f, 0.0f), vec3(0.85f, 0.7f, 1.45f) * hr, c);
    Box(b, H(0.62f, -1.05f, 0.0f), vec3(0.5f, 0.35f, 0.9f) * hr, Shade(c, 0.92f));
    for (float z : {-1.0f, 1.0f}) Box(b, H(0.1f, -0.25f, 0.9f * z), vec3(0.5f, 0.8f, 0.25f) * hr, c);
    Box(b, H(0.93f, -0.25f, 0.0f), vec3(0.16f, 0.16f, 0.6f) * hr, c);
  }
  if (l.Has("moustache")) {
    vec4 c = l.ColorOf("moustache");
    for (float z : {-1.0f, 1.0f})
      Box(b, H(0.95f, -0.27f, 0.16f * z), vec3(0.16f, 0.14f, 0.32f) * hr, c, {-14.0f * z, 0.0f, 0.0f});
  }
  if (l.Has("earrings")) {
    for (float z : {-1.0f, 1.0f}) Ball(b, H(0.0f, -0.32f, 1.0f * z), hr * 0.12f, l.ColorOf("earrings"));
  }
  if (l.Has("freckles")) {
    vec4 c = l.ColorOf("freckles");
    for (float z : {-1.0f, 1.0f})
      for (int i = 0; i < 3; ++i) Ball(b, H(0.9f, -0.12f - 0.07f * (i % 2), (0.28f + 0.1f * i) * z), hr * 0.045f, c);
  }
  if (l.Has("blush")) {
    // Squashed to 0.35 along x, so the ball becomes a patch almost flush with the cheek.
    for (float z : {-1.0f, 1.0f}) Ball(b, H(0.84f, -0.2f, 0.5f * z), hr * 0.17f, l.ColorOf("blush"), {0.35f, 0.7f, 1.0f});
  }
  return b.Build("Head");
}

// Lays clothes and body accessories over the finished humanoid, bone by bone. One builder serves
// all the parts: pieces are collected for a bone, then AddPart turns them into an object. This
// relies on Build leaving the builder empty, and a piece must be added before the AddPart of the
// bone it belongs to. The bones are used without a null check, so the caller must make sure they
// exist.
void Dress(const CharacterLook& l, const Humanoid::Style& s, const Humanoid::Bones& bones) {
  MeshBuilder b;
  const float front = s.torsoDepth * 1.05f * 0.5f;  // the chest's front face (x)
  const float chest = s.chest;
  const vec4 top = l.top, accent = l.topAccent;
  const std::string& ts = l.topStyle;

  // Over the chest.
  if (ts == "tshirt") {
    // Pieces on the chest are placed in the chest bone's own space, where y runs from 0 to `chest`
    // at the neck. Those on its front start a few thousandths beyond `front`, so they do not share
    // a plane with the body.
    b.SetColor(accent).Push({0.0f, chest - 0.012f, 0.0f}).AddFrustum(0.05f, 0.042f, 0.02f, 8);
    b.Pop();
  } else if (ts == "shirt") {
    for (float z : {-1.0f, 1.0f}) Box(b, {front * 0.55f, chest - 0.01f, 0.026f * z}, {0.05f, 0.025f, 0.05f}, accent, {-25.0f * z, 0, 0});
    // Three buttons at a quarter, half and three quarters of the chest's height.
    for (int i = 0; i < 3; ++i) Box(b, {front + 0.002f, chest * (0.25f + 0.25f * i), 0.0f}, {0.006f, 0.012f, 0.012f}, accent);
  } else if (ts == "hoodie") {
    Box(b, {-front * 0.7f, chest + 0.015f, 0.0f}, {0.07f, 0.08f, s.torsoWidth * 0.8f}, Shade(top, 0.85f));
    for (float z : {-1.0f, 1.0f}) Box(b, {front + 0.003f, chest * 0.78f, 0.025f * z}, {0.005f, chest * 0.35f, 0.008f}, accent);
  } else if (ts == "jacket") {
    Box(b, {front + 0.002f, chest * 0.52f, 0.0f}, {0.006f, chest * 0.95f, s.torsoWidth * 0.3f}, accent);
    for (float z : {-1.0f, 1.0f})
      Box(b, {front + 0.004f, chest * 0.75f, 0.045f * z}, {0.006f, chest * 0.45f, 0.035f}, Shade(top, 0.8f), {18.0f * z, 0, 0});
  } else if (ts == "overalls") {
    // The layers are stacked by how far they stand out from `front`: the bib to 0.007, the straps
    // to 0.008 and the pocket to 0.011. Keep these apart when changing one, or the faces will
    // fight for the same plane.
    Box(b, {front + 0.003f, chest * 0.32f, 0.0f}, {0.008f, chest * 0.6f, s.torsoWidth * 0.62f}, top);
    for (float z : {-1.0f, 1.0f}) Box(b, {front + 0.004f, chest * 0.72f, 0.045f * z}, {0.008f, chest * 0.55f, 0.025f}, top);
    Box(b, {front + 0.008f, chest * 0.38f, 0.0f}, {0.006f, chest * 0.2f, s.torsoWidth * 0.25f}, Shade(top, 0.85f));
  } else if (ts == "dress") {
    for (float z : {-1.0f, 1.0f}) Box(b, {0.0f, chest + 0.004f, 0.05f * z}, {s.torsoDepth * 0.9f, 0.01f, 0.03f}, accent);
  }
  if (l.Has("tie")) {
    vec4 c = l.ColorOf("tie");
    Box(b, {front + 0.005f, chest * 0.5f, 0.0f}, {0.01f, chest * 0.8f, 0.04f}, c);
    Box(b, {front + 0.006f, chest - 0.015f, 0.0f}, {0.014f, 0.025f, 0.03f}, Shade(c, 0.85f));
  }
  if (l.Has("bowtie")) {
    vec4 c = l.ColorOf("bowtie");
    for (float z : {-1.0f, 1.0f}) Box(b, {front + 0.008f, chest - 0.012f, 0.028f * z}, {0.015f, 0.04f, 0.045f}, c, {0, 0, 0});
    Box(b, {front + 0.012f, chest - 0.012f, 0.0f}, {0.018f, 0.02f, 0.02f}, Shade(c, 0.8f));
  }
  if (l.Has("scarf")) {
    vec4 c = l.ColorOf("scarf");
    b.SetColor(c).Push({0.0f, chest - 0.02f, 0.0f}).AddCylinder(0.065f, 0.055f, 8);
    b.Pop();
    Box(b, {front + 0.01f, chest * 0.62f, -0.045f}, {0.015f, chest * 0.6f, 0.045f}, Shade(c, 0.9f), {0, 0, -6.0f});
  }
  if (l.Has("necklace")) {
    vec4 c = l.ColorOf("necklace");
    // Nine beads from -80 to 80 degrees cover only the front of the neck. The cosine in y makes
    // the chain sag: the middle bead hangs 0.045 below the top of the chest, the end ones about
    // 0.028.
    for (int i = 0; i < 9; ++i) {
      float a = glm::radians(-80.0f + 20.0f * i);
      Ball(b, {0.05f * std::cos(a), chest - 0.025f - 0.02f * std::cos(a), 0.055f * std::sin(a)}, 0.008f, c);
    }
    Ball(b, {front + 0.004f, chest - 0.07f, 0.0f}, 0.016f, c);
  }
  if (l.Has("backpack")) {
    vec4 c = l.ColorOf("backpack");
    // The pack lies behind the back at -front, and its pocket stands out further still. The straps
    // are drawn on the chest's front, and nothing joins them over the shoulders.
    Box(b, {-front - 0.05f, chest * 0.45f, 0.0f}, {0.09f, 0.22f, 0.17f}, c);
    Box(b, {-front - 0.1f, chest * 0.35f, 0.0f}, {0.025f, 0.1f, 0.12f}, Shade(c, 0.85f));
    for (float z : {-1.0f, 1.0f}) Box(b, {front + 0.003f, chest * 0.6f, 0.05f * z}, {0.008f, chest * 0.8f, 0.018f}, Shade(c, 0.8f));
  }
  // A sweater or tank has no branch above, so without a chest accessory the builder is empty here
  // and no object is made.
  AddPart(bones.chest, "Clothes", b);

  // The waist: overalls and dresses cover it; hoodies have a pocket.
  const float spineFront = s.torsoDepth * s.belly * 0.5f;
  // Widths at the waist include `belly`, as the torso swells there on a heavy build. The box is 4%
  // deeper and 2% taller than the waist, so it covers the shirt colour between bib and trousers.
  if (ts == "overalls") {
    Box(b, {0.0f, s.spine * 0.5f, 0.0f}, {s.torsoDepth * s.belly * 1.04f, s.spine * 1.02f, s.torsoWidth * s.belly * 0.98f}, top);
  } else if (ts == "hoodie") {
    Box(b, {spineFront + 0.003f, s.spine * 0.4f, 0.0f}, {0.008f, s.spine * 0.4f, s.torsoWidth * 0.55f}, accent);
  } else if (ts == "dress") {
    Box(b, {0.0f, s.spine * 0.12f, 0.0f}, {s.torsoDepth * s.belly * 1.06f, 0.03f, s.torsoWidth * s.belly}, accent);
  }
  AddPart(bones.spine, "Clothes", b);

  // Skirts and dresses from the hips to the knees.
  if (ts == "dress" || l.legsStyle == "skirt") {
    // A dress wins over a skirt, so a look with both gets one skirt in the dress colour.
    vec4 c = ts == "dress" ? top : l.legs;
    // The wider of hips and belly sets the top radius, so the skirt clears a heavy waist. It
    // starts 0.05 above the hip joint to overlap the waist and flares to 1.45 times that radius.
    // As it hangs on the hips and not on the legs, it does not bend with them.
    float r0 = std::max(s.hipWidth, s.torsoWidth * s.belly) * 0.62f;
    Hanging(b, s.upperLeg * 0.95f, r0, r0 * 1.45f, c, 0.05f);
    AddPart(bones.hips, "Skirt", b);
  }

  // Sleeves and bare arms.
  bool longSleeves = ts == "sweater" || ts == "hoodie" || ts == "jacket" || ts == "shirt";
  // Arms and legs come in pairs, so one loop serves both sides, and each side gets objects of its
  // own.
  for (int i = 0; i < 2; ++i) {
    if (longSleeves) {
      // Only the forearm is covered here; the tube is 12% thicker than the arm at the elbow and
      // stops at 0.8 of its length, which leaves the wrist bare.
      Hanging(b, s.lowerArm * 0.8f, s.armThickness * 1.12f, s.armThickness * 1.0f, ts == "shirt" ? top : Shade(top, 0.95f));
      AddPart(bones.lowerArm[i], "Sleeve", b);
    }
    if (ts == "tank") {
      // For a tank top the upper arm is covered with a skin-coloured tube, thick enough to hide
      // the shirt colour beneath. Shorts use the same method on the lower leg.
      Hanging(b, s.upperArm * 1.02f, s.armThickness * 1.34f, s.armThickness * 1.08f, l.skin);
      AddPart(bones.upperArm[i], "Arm", b);
    }
    if (l.legsStyle == "shorts") {
      Hanging(b, s.lowerLeg * 1.0f, s.legThickness * 1.04f, s.legThickness * 0.84f, l.skin);
      AddPart(bones.lowerLeg[i], "Leg", b);
    }
  }
  if (l.Has("handbag")) {
    vec4 c = l.ColorOf("handbag");
    // Both pieces lie below the hand joint, the handle nearer to it, so the bag hangs from the
    // hand and swings with it.
    Box(b, {0.0f, -0.09f, -0.02f}, {0.12f, 0.09f, 0.04f}, c);
    Box(b, {0.0f, -0.035f, -0.02f}, {0.08f, 0.012f, 0.012f}, Shade(c, 0.8f));
    AddPart(bones.hand[1], "Handbag", b);
  }
}

}  // namespace

// Makes a root holding a turned and scaled "Body", puts the humanoid under it, then the custom
// head, clothes and animator. The root keeps its own transform untouched, so whoever places the
// customer can move, turn and scale it without undoing the corrections on the body.
GameObject* Characters::Build(const CharacterLook& look, int id) {
  GameObject* root = GameObject::Create("Customer " + std::to_string(id) + (look.name.empty() ? "" : " " + look.name));
  Humanoid::Style style = StyleFor(look, id);
  // The template faces +z (the customer spot turns it towards the rider); the humanoid
  // faces +x, so it is turned a quarter, and lifted so its soles stand on the spot.
  GameObject* body = GameObject::Create("Body", &root->transform());
  // A look of height 0.8 gives 0.8 / 0.72 = 1.11, which the ride's 0.72 brings back to 0.8.
  float scale = kTemplateScale * look.height;
  // The distance from the hips, where the humanoid has its origin, down to the soles. It is
  // multiplied by the scale below because a transform's own scale does not affect its own
  // position; without that, tall customers would sink and short ones float.
  float hipHeight = 0.03f + style.upperLeg + style.lowerLeg + style.ankleHeight * 1.1f;
  body->transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
  body->transform().SetLocalScale(glm::vec3(scale));
  body->transform().SetLocalPosition({0.0f, hipHeight * scale, 0.0f});
  Humanoid::Bones bones = Humanoid::Build(style, &body->transform(), "Humanoid");
  // Only the mesh is exchanged; the renderer and the head bone stay, so the clips that turn "Head"
  // work on the new one.
  if (bones.head)
    if (auto* r = bones.head->gameObject()->GetComponent<platform::MeshRenderer>()) r->mesh = HeadMesh(look, style, id);
  // Dress reaches for many bones without checking them, so an incomplete humanoid is left in its
  // plain body.
  if (bones.complete()) Dress(look, style, bones);
  // The animator sits on the root and searches downwards for bones by name. It takes their rest
  // rotations when it first runs, after everything here has been placed.
  auto* animator = root->AddComponent<CharacterAnimator>();
  animator->controller = CharacterAnimator::CustomerController();
  return root;
}

}  // namespace game
