/*
 * Assembles the scenery meshes from coloured primitives. Every mesh function passes a key and a
 * build function to Cached, which builds on the first request and then hands out the same shared
 * mesh, so a change made to one would show wherever it is used. Inside a build function Push opens
 * a local frame and Pop closes it; they must balance, or later parts inherit the wrong frame.
 * Parts that turn are separate meshes modelled around their own pivot at the origin.
 */
#include "game/ride/scenery/scenery_models.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "platform/render/mesh_builder.h"

namespace game::SceneryModels {
namespace {

using platform::MeshBuilder;
using glm::vec3;
using glm::vec4;

constexpr float kPi = 3.14159265358979f;

const vec4 kWood{0.62f, 0.44f, 0.27f, 1}, kWoodDark{0.42f, 0.28f, 0.17f, 1}, kCloth{0.96f, 0.93f, 0.84f, 1},
    kWhiteWall{0.96f, 0.94f, 0.88f, 1}, kRoof{0.5f, 0.3f, 0.2f, 1}, kWindow{0.33f, 0.52f, 0.74f, 1},
    kTurbine{0.95f, 0.96f, 0.97f, 1}, kStone{0.6f, 0.58f, 0.55f, 1};

// Scales the colour but not alpha; a k above 1 brightens, and nothing clamps the result.
vec4 Shade(vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The key must name every parameter that changes the shape, or different shapes would share one
// mesh. The lock is held while make runs, so two threads cannot build the same mesh twice; as the
// mutex is not recursive, make must not call Cached itself. A null result is not kept as final:
// the next request tries again.
std::shared_ptr<platform::Mesh> Cached(const std::string& key, const std::function<std::shared_ptr<platform::Mesh>()>& make) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<platform::Mesh>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto& m = cache[key];
  if (!m) m = make();
  return m;
}

// The rotation turns the box about its own centre. The colour stays set in the builder afterwards.
void Box(MeshBuilder& b, vec3 centre, vec3 size, vec4 c, vec3 euler = vec3(0)) {
  b.SetColor(c).Push(centre, euler).AddBox(size);
  b.Pop();
}

// LookOf fills these by position, so reordering the fields would repaint the birds without a
// compile error. The tip colour serves both the wing tips and the tail.
struct BirdLook {
  vec4 body, back, head, belly, beak, legs, tip;
};

BirdLook LookOf(Species s) {
  switch (s) {
    case Species::pigeon:
      return {{0.62f, 0.64f, 0.7f, 1}, {0.52f, 0.54f, 0.6f, 1}, {0.36f, 0.52f, 0.48f, 1}, {0.7f, 0.7f, 0.75f, 1},
              {0.3f, 0.28f, 0.28f, 1}, {0.85f, 0.45f, 0.45f, 1}, {0.25f, 0.25f, 0.3f, 1}};
    case Species::sparrow:
      return {{0.6f, 0.44f, 0.3f, 1}, {0.45f, 0.32f, 0.22f, 1}, {0.5f, 0.38f, 0.28f, 1}, {0.86f, 0.78f, 0.64f, 1},
              {0.35f, 0.3f, 0.25f, 1}, {0.6f, 0.45f, 0.35f, 1}, {0.3f, 0.22f, 0.16f, 1}};
    case Species::gull:
      return {{0.97f, 0.97f, 0.96f, 1}, {0.68f, 0.72f, 0.78f, 1}, {0.98f, 0.98f, 0.97f, 1}, {0.99f, 0.99f, 0.98f, 1},
              {0.98f, 0.8f, 0.2f, 1}, {0.95f, 0.7f, 0.45f, 1}, {0.15f, 0.15f, 0.18f, 1}};
  }
  // Reached only by a value outside the enum; the call ends there because pigeon has its own case.
  return LookOf(Species::pigeon);
}

// Gives 1.4 for the pigeon, 1.89 for the gull and 1.12 for the sparrow. Bird and Wing must both
// use it to stay in proportion.
float Scale(Species s) { return 1.4f * (s == Species::gull ? 1.35f : s == Species::sparrow ? 0.8f : 1.0f); }

}  // namespace

// A known name wins over the theme; an empty or unknown one falls through to the theme's bird,
// with the pigeon for themes other than w and g.
Species SpeciesFor(const std::string& name, char theme) {
  if (name == "pigeon") return Species::pigeon;
  if (name == "sparrow") return Species::sparrow;
  if (name == "gull") return Species::gull;
  return theme == 'w' ? Species::gull : theme == 'g' ? Species::sparrow : Species::pigeon;
}

std::shared_ptr<platform::Mesh> Bird(Species species) {
  return Cached("bird " + std::to_string(static_cast<int>(species)), [species] {
    BirdLook c = LookOf(species);
    float k = Scale(species);
    MeshBuilder b;
    // The outer frame scales the whole bird and is closed by the last Pop. The head lies towards
    // -x, because the Bird component steps against its right direction.
    b.Push(vec3(0.0f), vec3(0.0f), vec3(k));
    // Body, breast, back with folded wings, head, beak, tail, legs.
    b.SetColor(c.body).Push({0.0f, 0.12f, 0.0f}, {0, 0, -8}, {1.5f, 1.0f, 1.0f}).AddSphere(0.07f, 1);
    b.Pop();
    b.SetColor(c.belly).Push({-0.04f, 0.1f, 0.0f}, vec3(0), {1.1f, 0.9f, 0.9f}).AddSphere(0.062f, 0);
    b.Pop();
    for (float z : {-0.055f, 0.055f}) Box(b, {0.02f, 0.14f, z}, {0.13f, 0.05f, 0.03f}, c.back, {0, 0, -12});
    b.SetColor(c.head).Push({-0.1f, 0.19f, 0.0f}).AddSphere(0.045f, 1);
    b.Pop();
    b.SetColor(c.beak).Push({-0.155f, 0.185f, 0.0f}, {0, 0, 90}).AddCone(0.014f, 0.04f, 6);
    b.Pop();
    for (float z : {-0.032f, 0.032f}) Box(b, {-0.125f, 0.2f, z}, {0.012f, 0.012f, 0.008f}, {0.05f, 0.05f, 0.06f, 1});
    Box(b, {0.13f, 0.13f, 0.0f}, {0.1f, 0.02f, 0.06f}, c.tip, {0, 0, 14});
    for (float z : {-0.025f, 0.025f}) Box(b, {0.0f, 0.03f, z}, {0.012f, 0.06f, 0.012f}, c.legs);
    b.Pop();
    return b.Build("bird");
  });
}

std::shared_ptr<platform::Mesh> Wing(Species species, bool left) {
  return Cached("wing " + std::to_string(static_cast<int>(species)) + (left ? "L" : "R"), [species, left] {
    BirdLook c = LookOf(species);
    // The left wing reaches towards +x and the right towards -x, both from a root at the origin,
    // so a rotation about z flaps them at the shoulder.
    float k = Scale(species), s = left ? 1.0f : -1.0f;
    MeshBuilder b;
    b.Push(vec3(0.0f), vec3(0.0f), vec3(k));
    // A flat wing: broad near the body, a darker tip.
    Box(b, {s * 0.07f, 0.0f, 0.0f}, {0.14f, 0.012f, 0.11f}, c.back);
    // Spans 0.13 to 0.21 along the wing, overlapping the broad part, which ends at 0.14, so no gap
    // shows.
    Box(b, {s * 0.17f, 0.0f, 0.015f}, {0.08f, 0.01f, 0.08f}, c.tip);
    b.Pop();
    return b.Build("wing");
  });
}

std::shared_ptr<platform::Mesh> Windmill() {
  return Cached("windmill", [] {
    MeshBuilder b;
    const float z = kMillTowerZ, h = 5.0f;
    b.SetColor(kStone).Push({0, 0, z}).AddCylinder(1.75f, 0.3f, 8);
    b.Pop();
    b.SetColor(kWhiteWall).Push({0, 0.3f, z}).AddFrustum(1.5f, 1.05f, h - 0.3f, 8);
    b.Pop();
    // Door, windows and a balcony ring.
    Box(b, {0, 0.9f, z - 1.48f}, {0.7f, 1.2f, 0.06f}, kWoodDark, {8, 0, 0});
    // The tower narrows by 0.45 over its height, so higher windows sit further in: 0.216 at y 2.4
    // and 0.342 at y 3.8.
    for (float y : {2.4f, 3.8f}) Box(b, {0, y, z - 1.5f + (y / h) * 0.45f}, {0.45f, 0.5f, 0.06f}, kWindow, {8, 0, 0});
    b.SetColor(kWoodDark).Push({0, 2.9f, z}).AddCylinder(1.5f, 0.08f, 12);
    b.Pop();
    // The cap: a boat-shaped roof turned to face the road, and the shaft out to the hub.
    b.SetColor(kRoof).Push({0, h, z}).AddLathe({{1.15f, 0.0f}, {1.1f, 0.5f}, {0.7f, 1.05f}, {0.0f, 1.25f}}, 8);
    b.Pop();
    b.SetColor(kWoodDark).Push({0, kMillHubHeight, (kMillHubZ + z) * 0.5f - 0.1f}, {90, 0, 0});
    b.AddCylinder(0.14f, z - kMillHubZ - 0.2f, 8);
    b.Pop();
    b.SetColor(kWoodDark).Push({0, kMillHubHeight, kMillHubZ + 0.05f}, {-90, 0, 0}).AddCylinder(0.32f, 0.3f, 8);
    b.Pop();
    return b.Build("windmill");
  });
}

// The sails lie in the x-z plane with the hub at the origin, so they turn about their local y
// axis.
std::shared_ptr<platform::Mesh> Sails() {
  return Cached("sails", [] {
    MeshBuilder b;
    const float L = kSailLength;
    // One sail along +x: the stock, the lattice and its cloth on one side of it.
    auto sail = [&](float yaw) {
      b.Push(vec3(0.0f), {0, yaw, 0});
      Box(b, {L * 0.5f, 0, 0}, {L, 0.1f, 0.14f}, kWoodDark);
      // The cloth covers 0.19 L to 0.97 L and z 0.06 to 0.78, leaving the stock bare near the hub.
      Box(b, {L * 0.58f, 0.0f, 0.42f}, {L * 0.78f, 0.03f, 0.72f}, kCloth);
      // Places bars at 0.2, 0.33, 0.46 and so on up to 0.98 of L, seven in all; the next, at 1.11,
      // would lie past the tip.
      for (float x = L * 0.2f; x <= L + 0.01f; x += L * 0.13f) Box(b, {x, 0.03f, 0.42f}, {0.05f, 0.04f, 0.8f}, kWood);
      for (float zz : {0.06f, 0.8f}) Box(b, {L * 0.58f, 0.03f, zz}, {L * 0.8f, 0.04f, 0.05f}, kWood);
      b.Pop();
    };
    sail(0.0f);     // along +x
    sail(-90.0f);   // along +z
    sail(90.0f);    // along -z
    // The broken one along -x: a short stock with a splintered end.
    b.Push(vec3(0.0f), {0, 180, 0});
    Box(b, {0.75f, 0, 0}, {1.5f, 0.1f, 0.14f}, kWoodDark);
    Box(b, {1.55f, 0.0f, 0.03f}, {0.2f, 0.06f, 0.08f}, kWood, {0, 25, 0});
    b.Pop();
    b.SetColor(kWoodDark).Push({0, -0.09f, 0}).AddCylinder(0.22f, 0.18f, 8);
    b.Pop();
    return b.Build("sails");
  });
}

std::shared_ptr<platform::Mesh> TurbineTower() {
  return Cached("turbine tower", [] {
    MeshBuilder b;
    // Stands at kTurbineTowerZ, from which TurbineNacelle also derives its length, so moving the
    // tower keeps the two joined.
    b.SetColor(kTurbine).Push({0, 0, kTurbineTowerZ}).AddFrustum(0.13f, 0.08f, kTurbineHubHeight, 10);
    b.Pop();
    b.SetColor(Shade(kStone, 1.1f)).Push({0, 0, kTurbineTowerZ}).AddCylinder(0.35f, 0.12f, 10);
    b.Pop();
    return b.Build("turbine tower");
  });
}

std::shared_ptr<platform::Mesh> TurbineNacelle() {
  return Cached("turbine nacelle", [] {
    MeshBuilder b;
    // The distance from hub to tower plus 0.15. The box starts at +0.05 and so ends 0.1 behind the
    // tower's axis, covering the mast's top radius of 0.08.
    float back = kTurbineTowerZ - kTurbineHubZ + 0.15f;
    // In a frame whose +x faces the road (the hub end) and -x points at the tower.
    Box(b, {-back * 0.5f + 0.05f, 0, 0}, {back, 0.24f, 0.22f}, kTurbine);
    b.SetColor(kTurbine).Push({0.05f, 0, 0}, {0, 0, -90}).AddCone(0.12f, 0.25f, 10);
    b.Pop();
    return b.Build("turbine nacelle");
  });
}

std::shared_ptr<platform::Mesh> TurbineBlades() {
  return Cached("turbine blades", [] {
    MeshBuilder b;
    // Three blades 120 degrees apart about x, which makes x the axis to spin them on.
    for (int k = 0; k < 3; ++k) {
      b.Push(vec3(0.0f), {120.0f * k, 0, 0});
      // A tapered blade along +y, thin across x.
      for (int s = 0; s < 4; ++s) {
        // Four equal segments from 0.12, just off the axis, to kBladeLength.
        float r0 = 0.12f + (kBladeLength - 0.12f) * s / 4, r1 = 0.12f + (kBladeLength - 0.12f) * (s + 1) / 4;
        float w = 0.2f - 0.04f * s;
        // The widths step from 0.2 down to 0.08, and the z offset shifts each segment so that one
        // edge stays straight at -0.06 while the other tapers. The extra 0.01 of length overlaps
        // the joints; the last segment is the red tip.
        Box(b, {0, (r0 + r1) * 0.5f, 0.02f * (2 - s)}, {0.04f, r1 - r0 + 0.01f, w}, s == 3 ? vec4{0.9f, 0.3f, 0.25f, 1} : kTurbine);
      }
      b.Pop();
    }
    return b.Build("turbine blades");
  });
}

std::shared_ptr<platform::Mesh> WaterWheel(float radius) {
  // std::to_string keeps six decimals, so radii that differ by less share one mesh.
  return Cached("water wheel " + std::to_string(radius), [radius] {
    MeshBuilder b;
    const float half = 2.1f;
    const int n = 20;
    for (float z : {-half, half})
      for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        vec3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
        // The rim is a band 0.14 wide; a radius of 0.32 or less would collapse its inner edge or
        // turn it through the centre.
        float rin = radius - 0.32f, rout = radius - 0.18f;
        b.SetColor(kWoodDark);
        b.AddQuadFacing(d0 * rin + vec3(0, 0, z), d1 * rin + vec3(0, 0, z), d1 * rout + vec3(0, 0, z), d0 * rout + vec3(0, 0, z),
                        {0, 0, z < 0 ? -1.0f : 1.0f});
        // The tread of the rim, 0.12 wide; the sum of both directions points outwards at the
        // middle of the segment.
        b.AddQuadFacing(d0 * rout + vec3(0, 0, z - 0.06f), d1 * rout + vec3(0, 0, z - 0.06f), d1 * rout + vec3(0, 0, z + 0.06f),
                        d0 * rout + vec3(0, 0, z + 0.06f), glm::normalize(d0 + d1));
      }
    // Each beam runs through the centre, so six of them at 30 degree steps make twelve spokes.
    // They end at radius - 0.25, inside the rim band.
    for (int k = 0; k < 6; ++k)
      for (float z : {-half, half}) Box(b, {0, 0, z}, {radius * 2 - 0.5f, 0.1f, 0.1f}, kWoodDark, {0, 0, 30.0f * k});
    for (int k = 0; k < 10; ++k) {
      float a = 36.0f * k;
      // With a length of 0.45 around this centre a paddle reaches from radius - 0.3 to radius +
      // 0.15, so the wheel needs more room than its nominal radius.
      float r = radius - 0.075f;
      float rad = a * kPi / 180.0f;
      Box(b, {r * std::cos(rad), r * std::sin(rad), 0}, {0.45f, 0.08f, half * 2 + 0.1f}, k & 1 ? kWood : Shade(kWood, 0.9f),
          {0, 0, a});
    }
    // Turned by 90 degrees to lie along z, the axle sticks out 0.3 beyond the rims on both sides.
    b.SetColor(Shade(kWoodDark, 0.8f)).Push({0, 0, -half - 0.3f}, {90, 0, 0}).AddCylinder(0.18f, half * 2 + 0.6f, 8);
    b.Pop();
    return b.Build("water wheel");
  });
}

std::shared_ptr<platform::Mesh> WaterWheelFrame(float radius) {
  return Cached("water wheel frame " + std::to_string(radius), [radius] {
    MeshBuilder b;
    // The feet stand 1.5 below the nominal radius, which leaves 1.35 under the paddles.
    float bottom = -radius - 1.5f;
    // The paddles end at z 2.15, so posts at 2.55 clear the turning wheel.
    for (float z : {-2.55f, 2.55f}) {
      for (float x : {-0.5f, 0.5f}) {
        vec3 a{x * 1.6f, bottom, z}, c{0, 0, z};
        vec3 d = c - a;
        float len = glm::length(d);
        // Turns the box's long y axis onto d. For a radius of 2.5 and the foot at x 0.8, d is
        // (-0.8, 4), giving a roll of about 11.3 degrees, which leans the top towards -x.
        float roll = std::atan2(-d.x, d.y) * 180.0f / kPi;
        Box(b, (a + c) * 0.5f, {0.16f, len, 0.16f}, kWoodDark, {0, 0, roll});
      }
      Box(b, {0, 0, z}, {0.36f, 0.36f, 0.2f}, Shade(kWoodDark, 0.8f));
    }
    return b.Build("water wheel frame");
  });
}

std::shared_ptr<platform::Mesh> GrassTuft() {
  return Cached("grass tuft", [] {
    MeshBuilder b;
    const vec4 greens[] = {{0.42f, 0.7f, 0.3f, 1}, {0.5f, 0.78f, 0.34f, 1}, {0.36f, 0.62f, 0.27f, 1}};
    // Each row is yaw, height and lean, angles in degrees.
    const float blades[][3] = {{0, 0.26f, 0}, {50, 0.2f, 12}, {110, 0.23f, -10}, {170, 0.17f, 15}, {230, 0.22f, -14},
                               {290, 0.19f, 8}, {330, 0.15f, -18}};
    int i = 0;
    for (const auto& blade : blades) {
      float yaw = blade[0], h = blade[1], lean = blade[2];
      b.SetColor(greens[i++ % 3]).Push({0, 0, 0}, {lean, yaw, 0});
      b.AddTriangleFacing({-0.025f, 0, 0.03f}, {0.025f, 0, 0.03f}, {0.0f, h, 0.05f}, {0, 0, -1});
      // The same triangle again facing the other way, so the blade is visible from both sides when
      // back faces are culled.
      b.AddTriangleFacing({-0.025f, 0, 0.03f}, {0.025f, 0, 0.03f}, {0.0f, h, 0.05f}, {0, 0, 1});
      b.Pop();
    }
    return b.Build("grass tuft");
  });
}

}  // namespace game::SceneryModels
