#include "game/kitchen/oven/oven_models.h"

#include <array>
#include <cmath>
#include <functional>

#include "game/kitchen/look/model_kit.h"
#include "platform/render/mesh_builder.h"

namespace game::OvenModels {
namespace {

using platform::Mesh;
using platform::MeshBuilder;
using V2 = glm::vec2;
using V3 = glm::vec3;
using C = glm::vec4;

using ModelKit::Dice;
using ModelKit::kPi;
using ModelKit::Shade;

void Box(MeshBuilder& b, const V3& centre, const V3& size, const C& colour, const V3& euler = V3(0.0f)) {
  b.SetColor(colour).Push(centre, euler).AddBox(size);
  b.Pop();
}

// A cylinder whose axis points along `axis` ('x', 'y' or 'z'), centred on `centre`.
void Rod(MeshBuilder& b, const V3& centre, float radius, float length, char axis, const C& colour, int segments = 10) {
  V3 euler(0.0f), dir(0, 1, 0);
  if (axis == 'x') {
    euler = V3(0, 0, -90);
    dir = V3(1, 0, 0);
  } else if (axis == 'z') {
    euler = V3(90, 0, 0);
    dir = V3(0, 0, 1);
  }
  b.SetColor(colour).Push(centre - dir * (length * 0.5f), euler);
  b.AddCylinder(radius, length, segments);
  b.Pop();
}

// A half dome over `centre` (rising along +y), each facet coloured by `colour(ring, segment)`.
void Dome(MeshBuilder& b, const V3& centre, float radius, int rings, int segments,
          const std::function<C(int, int)>& colour) {
  auto at = [&](int ring, int seg) {
    float phi = 0.5f * kPi * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the base
    float theta = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return centre + radius * V3(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      b.SetColor(colour(r, s));
      V3 p0 = at(r, s), p1 = at(r, s + 1), p2 = at(r + 1, s + 1), p3 = at(r + 1, s);
      V3 mid = (p0 + p1 + p2 + p3) * 0.25f;
      if (r == rings - 1) b.AddTriangleFacing(p0, p1, p2, mid - centre);
      else b.AddQuadFacing(p0, p1, p2, p3, mid - centre);
    }
}

// An arch outline (flat bottom, round top) for mouths.
std::vector<V2> Arch(float width, float height, int n = 10) {
  std::vector<V2> o;
  float r = width * 0.5f;
  float straight = std::max(0.0f, height - r);
  o.emplace_back(-r, 0.0f);
  o.emplace_back(r, 0.0f);
  o.emplace_back(r, straight);
  for (int i = 1; i < n; ++i) {
    float a = kPi * static_cast<float>(i) / static_cast<float>(n);
    o.emplace_back(r * std::cos(a), straight + r * std::sin(a));
  }
  o.emplace_back(-r, straight);
  return o;
}

// A flat shape facing the camera, its front at z.
void Plaque(MeshBuilder& b, const std::vector<V2>& outline, const V3& at, float depth, const C& colour) {
  b.SetColor(colour).Push(at + V3(0, 0, depth * 0.5f));
  b.AddExtrusion(outline, depth);
  b.Pop();
}

void Flames(MeshBuilder& b, const V3& at, float size, int count, uint32_t seed) {
  Dice d(seed);
  for (int i = 0; i < count; ++i) {
    float x = (static_cast<float>(i) - (count - 1) * 0.5f) * size * 0.42f + d.Range(-0.08f, 0.08f) * size;
    float h = size * d.Range(0.7f, 1.15f) * (1.0f - 0.25f * std::fabs(static_cast<float>(i) - (count - 1) * 0.5f));
    b.SetColor({1.0f, 0.42f, 0.1f, 1.0f}).Push(at + V3(x, 0, 0.05f));
    b.AddCone(size * 0.24f, h, 6);
    b.Pop();
    b.SetColor({1.0f, 0.78f, 0.22f, 1.0f}).Push(at + V3(x, 0, -0.1f));
    b.AddCone(size * 0.15f, h * 0.7f, 6);
    b.Pop();
    b.SetColor({1.0f, 0.97f, 0.75f, 1.0f}).Push(at + V3(x, 0, -0.2f));
    b.AddCone(size * 0.07f, h * 0.38f, 5);
    b.Pop();
  }
  // Embers along the bottom.
  for (int i = 0; i < count + 2; ++i) {
    float x = (static_cast<float>(i) - (count + 1) * 0.5f) * size * 0.3f;
    Box(b, at + V3(x, size * 0.04f, -0.1f), V3(size * 0.22f, size * 0.08f, size * 0.2f), {0.95f, 0.3f, 0.08f, 1.0f},
        V3(0, 0, d.Range(-20.0f, 20.0f)));
  }
}

// --- The five ovens -------------------------------------------------------------------

Model Antique() {
  MeshBuilder b, g;
  Dice d(3);
  const C iron{0.29f, 0.27f, 0.28f, 1.0f}, ironDark{0.18f, 0.17f, 0.18f, 1.0f}, rust{0.55f, 0.3f, 0.16f, 1.0f};
  // Leaning a little: it has seen better days.
  b.Push(V3(0.0f), V3(0, 0, 1.8f));
  for (float x : {-1.6f, 1.6f})
    for (float z : {-1.1f, 1.1f}) Box(b, {x, 0.35f, z}, {0.32f, 0.7f, 0.32f}, ironDark, {0, 0, x * 4.0f});
  // The back of the body, then a front frame round the oven's mouth.
  Box(b, {0.0f, 2.15f, 0.35f}, {4.0f, 2.9f, 2.1f}, iron);
  const float front = -1.4f, mouthW = 2.1f, mouthH = 1.3f, mouthY = 1.55f;
  Box(b, {0.0f, 0.85f + 0.35f, front + 0.35f}, {4.0f, 0.7f, 0.7f}, iron);                        // below the mouth
  Box(b, {0.0f, mouthY + mouthH + 0.55f, front + 0.35f}, {4.0f, 3.6f - mouthY - mouthH - 0.0f, 0.7f}, iron);  // above
  Box(b, {-(mouthW * 0.5f + 0.475f), mouthY + mouthH * 0.5f, front + 0.35f}, {0.95f, mouthH + 0.02f, 0.7f}, iron);
  Box(b, {(mouthW * 0.5f + 0.475f), mouthY + mouthH * 0.5f, front + 0.35f}, {0.95f, mouthH + 0.02f, 0.7f}, iron);
  // The dark inside.
  Box(b, {0.0f, mouthY + mouthH * 0.5f, front + 1.0f}, {mouthW, mouthH, 0.1f}, {0.07f, 0.05f, 0.05f, 1.0f});
  Box(b, {0.0f, mouthY - 0.02f, front + 0.5f}, {mouthW, 0.05f, 1.0f}, {0.12f, 0.1f, 0.1f, 1.0f});
  // The door hangs open on its left hinge, a round window gone dark with soot.
  b.Push({-mouthW * 0.5f, mouthY + mouthH * 0.5f, front}, {0, 105.0f, 0});
  Box(b, {mouthW * 0.5f, 0.0f, -0.06f}, {mouthW, mouthH, 0.12f}, ironDark);
  b.SetColor({0.12f, 0.1f, 0.09f, 1.0f}).Push({mouthW * 0.5f, 0.0f, -0.14f}, {90, 0, 0});
  b.AddCylinder(0.36f, 0.04f, 10);
  b.Pop();
  Box(b, {mouthW - 0.2f, 0.0f, -0.2f}, {0.12f, 0.4f, 0.12f}, {0.7f, 0.62f, 0.45f, 1.0f});
  b.Pop();
  // The top plate with two burner rings.
  Box(b, {0.0f, 3.72f, 0.0f}, {4.3f, 0.22f, 3.1f}, ironDark);
  for (float x : {-1.0f, 1.0f}) {
    b.SetColor(iron).Push({x, 3.83f, -0.2f});
    b.AddCylinder(0.62f, 0.07f, 12);
    b.Pop();
    b.SetColor(ironDark).Push({x, 3.86f, -0.2f});
    b.AddCylinder(0.42f, 0.06f, 12);
    b.Pop();
  }
  // Rust and dents all over.
  for (int i = 0; i < 14; ++i) {
    bool onFront = i % 2 == 0;
    V3 at = onFront ? V3(d.Range(-1.9f, 1.9f), d.Range(0.9f, 3.4f), front - 0.01f)
                    : V3(2.01f, d.Range(0.9f, 3.4f), d.Range(-1.2f, 1.3f));
    if (onFront && std::fabs(at.x) < mouthW * 0.5f + 0.05f && at.y > mouthY - 0.05f && at.y < mouthY + mouthH + 0.05f) continue;
    V3 size = onFront ? V3(d.Range(0.15f, 0.45f), d.Range(0.1f, 0.3f), 0.02f) : V3(0.02f, d.Range(0.1f, 0.3f), d.Range(0.15f, 0.45f));
    Box(b, at, size, Shade(rust, d.Range(0.8f, 1.15f)));
  }
  // One knob left of two, and the stub of the lost one.
  Rod(b, {1.5f, 3.25f, front - 0.12f}, 0.14f, 0.22f, 'z', {0.62f, 0.55f, 0.4f, 1.0f}, 8);
  Rod(b, {0.9f, 3.25f, front - 0.04f}, 0.05f, 0.08f, 'z', ironDark, 6);
  // A crooked stove pipe.
  b.SetColor(ironDark).Push({1.2f, 3.8f, 0.9f});
  b.AddCylinder(0.28f, 1.3f, 8);
  b.Pop();
  b.SetColor(ironDark).Push({1.2f, 5.05f, 0.9f}, {0, 0, -28.0f});
  b.AddCylinder(0.28f, 1.1f, 8);
  b.Pop();
  b.SetColor({0.1f, 0.1f, 0.1f, 1.0f}).Push({1.72f, 5.98f, 0.9f}, {0, 0, -28.0f});
  b.AddCylinder(0.34f, 0.12f, 8);
  b.Pop();
  b.Pop();
  // A poor little fire at the back.
  Flames(g, {0.0f, mouthY, front + 0.9f}, 0.55f, 3, 7);
  Model m;
  m.body = b.Build("Antique Oven");
  m.glow = g.Build("Antique Fire");
  m.pizzaAt = {0.0f, mouthY + 0.02f, front + 0.3f};
  m.pizzaSize = 1.8f;
  m.footprint = {2.1f, 1.5f};
  return m;
}

Model Electric() {
  MeshBuilder b, g;
  const C cream{0.96f, 0.91f, 0.8f, 1.0f}, creamDark{0.86f, 0.8f, 0.68f, 1.0f}, chrome{0.8f, 0.82f, 0.86f, 1.0f};
  const C panel{0.28f, 0.29f, 0.32f, 1.0f};
  for (float x : {-1.9f, 1.9f})
    for (float z : {-1.1f, 1.1f}) Box(b, {x, 0.12f, z}, {0.4f, 0.24f, 0.4f}, panel);
  const float front = -1.5f, bottom = 0.24f;
  Box(b, {0.0f, bottom + 1.75f, 0.25f}, {4.6f, 3.5f, 2.5f}, cream);
  // Front: a frame round the window, the window into a lit oven, the control strip.
  const float winW = 3.0f, winH = 1.7f, winY = bottom + 0.5f;
  Box(b, {0.0f, bottom + 0.25f, front + 0.25f}, {4.6f, 0.5f, 0.5f}, cream);
  Box(b, {0.0f, winY + winH + 0.2f, front + 0.25f}, {4.6f, 0.4f, 0.5f}, cream);
  for (float s : {-1.0f, 1.0f}) Box(b, {s * (winW * 0.5f + 0.4f), winY + winH * 0.5f, front + 0.25f}, {0.8f, winH, 0.5f}, cream);
  for (float s : {-1.0f, 1.0f}) {
    Box(b, {s * (winW * 0.5f + 0.04f), winY + winH * 0.5f, front - 0.03f}, {0.08f, winH + 0.16f, 0.08f}, chrome);
    Box(b, {0.0f, winY + (s > 0 ? winH + 0.04f : -0.04f), front - 0.03f}, {winW + 0.16f, 0.08f, 0.08f}, chrome);
  }
  // The handle across the top of the door.
  for (float x : {-1.3f, 1.3f}) Box(b, {x, winY + winH + 0.22f, front - 0.12f}, {0.1f, 0.1f, 0.2f}, chrome);
  Rod(b, {0.0f, winY + winH + 0.22f, front - 0.24f}, 0.07f, 2.8f, 'x', chrome, 8);
  // The control strip with two dials and a little display.
  Box(b, {0.0f, bottom + 3.1f, front - 0.02f}, {4.6f, 0.62f, 0.08f}, panel);
  for (float x : {-1.6f, -0.9f}) {
    Rod(b, {x, bottom + 3.1f, front - 0.14f}, 0.22f, 0.18f, 'z', creamDark, 10);
    Box(b, {x, bottom + 3.2f, front - 0.24f}, {0.05f, 0.16f, 0.02f}, panel);
  }
  Box(b, {1.1f, bottom + 3.1f, front - 0.07f}, {1.3f, 0.36f, 0.04f}, {0.1f, 0.12f, 0.1f, 1.0f});
  // Inside: warm walls and a rack.
  Box(b, {0.0f, winY + winH * 0.5f, front + 1.8f}, {winW, winH, 0.1f}, {0.85f, 0.55f, 0.3f, 1.0f});
  Box(b, {0.0f, winY - 0.02f, front + 0.9f}, {winW, 0.05f, 1.8f}, {0.4f, 0.28f, 0.2f, 1.0f});
  for (int i = 0; i < 5; ++i)
    Rod(b, {0.0f, winY + 0.22f, front + 0.4f + 0.3f * static_cast<float>(i)}, 0.025f, winW, 'x', chrome, 5);
  // The heating element glowing along the top inside.
  for (float z : {0.6f, 1.2f}) {
    g.SetColor({1.0f, 0.45f, 0.15f, 1.0f}).Push({-winW * 0.45f, winY + winH - 0.12f, front + z}, {0, 0, -90});
    g.AddCylinder(0.04f, winW * 0.9f, 6);
    g.Pop();
  }
  for (int i = 0; i < 4; ++i) {
    g.SetColor({0.2f, 1.0f, 0.5f, 1.0f});
    g.Push({0.7f + 0.24f * static_cast<float>(i), bottom + 3.1f, front - 0.1f});
    g.AddBox({0.14f, 0.22f, 0.02f});
    g.Pop();
  }
  Model m;
  m.body = b.Build("Electric Oven");
  m.glow = g.Build("Electric Glow");
  m.pizzaAt = {0.0f, winY + 0.25f, front + 0.9f};
  m.pizzaSize = 1.9f;
  m.footprint = {2.4f, 1.6f};
  return m;
}

Model Brick() {
  MeshBuilder b, g;
  Dice d(9);
  const C stone{0.62f, 0.6f, 0.58f, 1.0f}, brick{0.74f, 0.34f, 0.22f, 1.0f};
  // The base of big stones.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      float w = 1.35f, h = 0.52f;
      float x = -2.7f + w * 0.5f + w * static_cast<float>(col) + (row % 2 ? 0.3f : 0.0f);
      if (x + w * 0.5f > 2.75f) x -= 0.3f;
      Box(b, {x, 0.26f + h * static_cast<float>(row), -2.0f + 0.04f}, {w - 0.05f, h - 0.05f, 0.12f}, Shade(stone, d.Range(0.85f, 1.08f)));
    }
  Box(b, {0.0f, 0.8f, 0.1f}, {5.4f, 1.6f, 4.0f}, Shade(stone, 0.8f));
  Box(b, {0.0f, 1.65f, -0.1f}, {5.6f, 0.12f, 4.3f}, Shade(stone, 1.1f));
  // The brick dome, each brick its own shade, courses offset.
  Dome(b, {0.0f, 1.7f, 0.4f}, 2.45f, 7, 18, [&](int r, int s) {
    (void)s;
    float k = d.Range(0.82f, 1.12f) * (r % 2 ? 0.96f : 1.0f);
    return Shade(brick, k);
  });
  // The arched mouth: a pale stone arch round a dark hole.
  const float mouthW = 2.2f, mouthH = 1.55f, mouthZ = -2.05f;
  Plaque(b, Arch(mouthW + 0.6f, mouthH + 0.3f), {0.0f, 1.71f, mouthZ - 0.12f}, 0.3f, Shade(stone, 1.2f));
  Plaque(b, Arch(mouthW, mouthH), {0.0f, 1.71f, mouthZ - 0.16f}, 0.06f, {0.09f, 0.05f, 0.04f, 1.0f});
  // A little chimney and a pile of logs.
  Box(b, {0.0f, 4.3f, 1.3f}, {0.8f, 1.3f, 0.8f}, Shade(brick, 0.85f));
  Box(b, {0.0f, 5.0f, 1.3f}, {1.0f, 0.16f, 1.0f}, Shade(stone, 0.9f));
  for (int i = 0; i < 5; ++i) {
    float x = 3.35f + (i < 3 ? -0.3f + 0.3f * static_cast<float>(i) : -0.15f + 0.3f * static_cast<float>(i - 3));
    float y = i < 3 ? 0.16f : 0.45f;
    Rod(b, {x, y, -0.6f}, 0.15f, 1.6f, 'z', Shade({0.5f, 0.32f, 0.18f, 1.0f}, d.Range(0.85f, 1.1f)), 7);
  }
  Flames(g, {0.0f, 1.72f, mouthZ - 0.3f}, 0.85f, 4, 13);
  Model m;
  m.body = b.Build("Brick Oven");
  m.glow = g.Build("Brick Fire");
  m.pizzaAt = {0.0f, 1.74f, mouthZ - 0.75f};
  m.pizzaSize = 1.6f;
  m.footprint = {2.8f, 2.1f};
  return m;
}

Model Conveyor() {
  MeshBuilder b, g;
  const C steel{0.8f, 0.82f, 0.85f, 1.0f}, steelDark{0.6f, 0.62f, 0.66f, 1.0f}, belt{0.2f, 0.2f, 0.22f, 1.0f};
  for (float x : {-1.9f, 1.9f})
    for (float z : {-1.0f, 1.0f}) Box(b, {x, 0.5f, z}, {0.16f, 1.0f, 0.16f}, steelDark);
  Box(b, {0.0f, 0.3f, 0.0f}, {3.9f, 0.08f, 2.1f}, steelDark);
  // The tunnel: top, back and front walls; open at both ends.
  Box(b, {0.0f, 2.55f, 0.0f}, {4.4f, 0.9f, 3.0f}, steel);
  Box(b, {0.0f, 1.45f, 1.3f}, {4.4f, 1.3f, 0.4f}, steel);
  Box(b, {0.0f, 1.1f, 0.0f}, {4.4f, 0.4f, 3.0f}, steel);
  Box(b, {0.0f, 1.75f, -1.3f}, {4.4f, 0.7f, 0.4f}, steel);
  // Panel seams and vents on the top.
  for (int i = 0; i < 6; ++i) Box(b, {-1.6f + 0.45f * static_cast<float>(i), 3.01f, -0.2f}, {0.28f, 0.04f, 1.8f}, steelDark);
  Box(b, {0.0f, 2.55f, -1.51f}, {4.4f, 0.05f, 0.02f}, steelDark);
  // The belt running through and out at both ends, with its rollers.
  Box(b, {0.0f, 1.34f, -0.1f}, {7.4f, 0.1f, 2.2f}, belt);
  for (int i = 0; i < 16; ++i) Box(b, {-3.6f + 0.48f * static_cast<float>(i), 1.4f, -0.1f}, {0.06f, 0.03f, 2.2f}, Shade(belt, 1.6f));
  for (float x : {-3.7f, 3.7f}) Rod(b, {x, 1.3f, -0.1f}, 0.13f, 2.3f, 'z', steelDark, 8);
  for (float x : {-3.6f, 3.6f}) Box(b, {x, 0.7f, -0.1f}, {0.12f, 1.2f, 0.12f}, steelDark);
  // The control panel on the front.
  Box(b, {1.4f, 1.75f, -1.53f}, {1.1f, 0.5f, 0.06f}, {0.24f, 0.25f, 0.28f, 1.0f});
  Rod(b, {1.1f, 1.75f, -1.6f}, 0.09f, 0.06f, 'z', {0.9f, 0.2f, 0.15f, 1.0f}, 8);
  Rod(b, {1.4f, 1.75f, -1.6f}, 0.09f, 0.06f, 'z', {0.3f, 0.8f, 0.3f, 1.0f}, 8);
  // The glow inside both ends of the tunnel.
  for (float x : {-2.15f, 2.15f}) {
    g.SetColor({1.0f, 0.55f, 0.2f, 1.0f}).Push({x * 0.92f, 1.8f, -0.1f});
    g.AddBox({0.1f, 0.7f, 2.0f});
    g.Pop();
  }
  for (int i = 0; i < 3; ++i) {
    g.SetColor({1.0f, 0.9f, 0.4f, 1.0f}).Push({1.62f + 0.08f * static_cast<float>(i), 1.75f, -1.58f});
    g.AddBox({0.04f, 0.14f, 0.02f});
    g.Pop();
  }
  Model m;
  m.body = b.Build("Conveyor Oven");
  m.glow = g.Build("Conveyor Glow");
  m.pizzaAt = {-2.95f, 1.43f, -0.15f};
  m.pizzaSize = 1.45f;
  m.footprint = {3.8f, 1.6f};
  return m;
}

Model Stone() {
  MeshBuilder b, g;
  Dice d(17);
  const C stone{0.52f, 0.5f, 0.5f, 1.0f}, gold{0.95f, 0.76f, 0.3f, 1.0f}, copper{0.8f, 0.46f, 0.26f, 1.0f};
  // A plinth of cut stone.
  Box(b, {0.0f, 0.85f, 0.2f}, {6.0f, 1.7f, 4.4f}, Shade(stone, 0.8f));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col) {
      float w = 1.2f, h = 0.56f;
      float x = -3.0f + w * 0.5f + w * static_cast<float>(col) + (row % 2 ? -0.3f : 0.0f);
      if (x - w * 0.5f < -3.02f) x += 0.3f;
      Box(b, {x, 0.28f + h * static_cast<float>(row), -2.02f}, {w - 0.06f, h - 0.06f, 0.1f}, Shade(stone, d.Range(0.9f, 1.15f)));
    }
  Box(b, {0.0f, 1.76f, 0.0f}, {6.2f, 0.14f, 4.8f}, Shade(stone, 1.2f));
  // A brass plaque.
  Box(b, {0.0f, 0.9f, -2.1f}, {1.4f, 0.4f, 0.05f}, gold);
  // The mosaic dome: blue and white tiles with a band of gold.
  const C tiles[] = {{0.18f, 0.42f, 0.74f, 1.0f}, {0.95f, 0.95f, 0.92f, 1.0f}, {0.28f, 0.62f, 0.8f, 1.0f}};
  Dome(b, {0.0f, 1.82f, 0.5f}, 2.85f, 8, 22, [&](int r, int s) {
    if (r == 2) return gold;
    int k = (r + s) % 3;
    return Shade(tiles[k], d.Range(0.92f, 1.06f));
  });
  // The arched mouth trimmed in gold, and a copper hood with its chimney.
  const float mouthW = 2.5f, mouthH = 1.8f, mouthZ = -2.35f;
  Plaque(b, Arch(mouthW + 0.7f, mouthH + 0.35f), {0.0f, 1.83f, mouthZ - 0.12f}, 0.3f, gold);
  Plaque(b, Arch(mouthW + 0.35f, mouthH + 0.18f), {0.0f, 1.83f, mouthZ - 0.2f}, 0.06f, Shade(stone, 1.25f));
  Plaque(b, Arch(mouthW, mouthH), {0.0f, 1.83f, mouthZ - 0.24f}, 0.05f, {0.08f, 0.04f, 0.03f, 1.0f});
  b.SetColor(copper).Push({0.0f, 4.35f, 0.5f});
  b.AddLathe({{1.2f, 0.0f}, {0.55f, 0.8f}, {0.45f, 2.2f}, {0.6f, 2.4f}, {0.0f, 2.45f}}, 12);
  b.Pop();
  b.SetColor(Shade(copper, 0.8f)).Push({0.0f, 4.3f, 0.5f});
  b.AddCylinder(1.3f, 0.12f, 12);
  b.Pop();
  // A peel leaning on the plinth.
  Box(b, {3.55f, 1.6f, -1.4f}, {0.12f, 3.0f, 0.1f}, {0.62f, 0.42f, 0.25f, 1.0f}, {0, 0, 8});
  Box(b, {3.35f, 0.45f, -1.4f}, {1.0f, 0.9f, 0.06f}, {0.78f, 0.58f, 0.36f, 1.0f}, {0, 0, 8});
  Flames(g, {0.0f, 1.84f, mouthZ - 0.35f}, 1.05f, 5, 19);
  Model m;
  m.body = b.Build("Stone Oven");
  m.glow = g.Build("Stone Fire");
  m.pizzaAt = {0.0f, 1.86f, mouthZ - 0.85f};
  m.pizzaSize = 1.75f;
  m.footprint = {3.1f, 2.3f};
  return m;
}

}  // namespace

const Model& Get(Oven::Type type) {
  static std::array<Model, 5> models{Antique(), Electric(), Brick(), Conveyor(), Stone()};
  int k = std::clamp(static_cast<int>(type), 0, 4);
  return models[static_cast<size_t>(k)];
}

std::shared_ptr<Mesh> Kitchen() {
  MeshBuilder b;
  Dice d(23);
  // The counter the oven stands on, its front edge rounded off by a darker lip.
  const C wood{0.8f, 0.57f, 0.36f, 1.0f};
  for (int i = 0; i < 9; ++i) {
    float x = -14.0f + 3.2f * static_cast<float>(i) + 1.6f;
    Box(b, {x, -0.25f, -2.0f}, {3.15f, 0.5f, 12.0f}, Shade(wood, d.Range(0.9f, 1.06f)));
  }
  Box(b, {0.0f, -0.6f, -8.05f}, {29.0f, 0.7f, 0.3f}, Shade(wood, 0.75f));
  Box(b, {0.0f, -6.0f, -7.9f}, {29.0f, 10.0f, 0.2f}, {0.95f, 0.93f, 0.9f, 1.0f});
  // Cupboard doors under the counter.
  // Cupboard doors under the counter: a raised panel, a brass knob near the top.
  const C door{0.36f, 0.55f, 0.62f, 1.0f};
  for (int i = 0; i < 6; ++i) {
    float x = -12.5f + 5.0f * static_cast<float>(i);
    Box(b, {x, -5.0f, -8.05f}, {4.7f, 7.5f, 0.1f}, door);
    Box(b, {x, -5.2f, -8.14f}, {3.7f, 6.3f, 0.08f}, Shade(door, 1.12f));
    Box(b, {x, -5.2f, -8.19f}, {3.3f, 5.9f, 0.04f}, Shade(door, 0.96f));
    float knobX = x + (i % 2 ? -1.85f : 1.85f);
    b.SetColor({0.9f, 0.72f, 0.35f, 1.0f}).Push({knobX, -2.0f, -8.32f});
    b.AddSphere(0.18f, 1);
    b.Pop();
  }
  // The wall: cream tiles in running bond up to the shelf, warm plaster above.
  const float wallZ = 4.0f;
  Box(b, {0.0f, 7.0f, wallZ + 0.2f}, {30.0f, 18.0f, 0.3f}, {0.72f, 0.66f, 0.6f, 1.0f});
  for (int row = 0; row < 14; ++row)
    for (int col = 0; col < 16; ++col) {
      float w = 1.8f, h = 0.6f;
      float x = -14.4f + w * static_cast<float>(col) + (row % 2 ? w * 0.5f : 0.0f);
      Box(b, {x, 0.32f + h * static_cast<float>(row), wallZ}, {w - 0.08f, h - 0.08f, 0.1f},
          Shade({0.97f, 0.94f, 0.86f, 1.0f}, d.Range(0.96f, 1.02f)));
    }
  Box(b, {0.0f, 12.6f, wallZ}, {30.0f, 7.4f, 0.12f}, {0.98f, 0.8f, 0.58f, 1.0f});
  // A shelf with jars.
  Box(b, {-7.5f, 8.75f, wallZ - 0.6f}, {6.0f, 0.2f, 1.2f}, Shade(wood, 0.85f));
  const C jars[] = {{0.95f, 0.55f, 0.25f, 1.0f}, {0.55f, 0.72f, 0.4f, 1.0f}, {0.95f, 0.85f, 0.55f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    float x = -9.4f + 1.7f * static_cast<float>(i);
    b.SetColor(jars[i]).Push({x, 8.85f, wallZ - 0.6f});
    b.AddCylinder(0.45f, 1.1f + 0.2f * static_cast<float>(i % 2), 10);
    b.Pop();
    b.SetColor({0.85f, 0.3f, 0.22f, 1.0f}).Push({x, 9.95f + 0.2f * static_cast<float>(i % 2), wallZ - 0.6f});
    b.AddCylinder(0.5f, 0.18f, 10);
    b.Pop();
  }
  Box(b, {7.5f, 8.75f, wallZ - 0.6f}, {6.0f, 0.2f, 1.2f}, Shade(wood, 0.85f));
  for (int i = 0; i < 3; ++i) {
    b.SetColor({0.92f, 0.92f, 0.9f, 1.0f}).Push({5.8f + 1.6f * static_cast<float>(i), 8.85f, wallZ - 0.6f});
    b.AddFrustum(0.55f, 0.6f, 0.5f + 0.15f * static_cast<float>(i), 10);
    b.Pop();
  }
  return b.Build("Kitchen");
}

}  // namespace game::OvenModels
