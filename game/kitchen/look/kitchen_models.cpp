/*
 * Builds the kitchen's meshes out of boxes, lathes, spheres and flat extruded outlines. Most
 * functions fill a local MeshBuilder and return what it builds, while the small piece helpers
 * append to the caller's builder, so plates, topping layers and the meat pile share the same
 * slices and rings. Variation comes from dice with fixed seeds, so adding or moving a draw changes
 * everything drawn after it from the same dice. The dough is the exception: ShapeDough writes
 * straight into a mesh it is given and can be called on it again and again, and the finished pizza
 * base is that same dough at full flatness.
 */
#include "game/kitchen/look/kitchen_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "game/kitchen/look/kitchen_palette.h"
#include "game/kitchen/look/model_kit.h"
#include "platform/render/mesh_builder.h"

namespace game::KitchenModels {
namespace {

using platform::Mesh;
using platform::MeshBuilder;
using V2 = glm::vec2;
using V3 = glm::vec3;
using C = glm::vec4;
namespace P = KitchenPalette;

using ModelKit::Dice;
using ModelKit::kPi;
using ModelKit::Shade;
// Stands in as the normal of a triangle too thin to have one of its own.
const V3 kTowardsCamera{0.0f, 0.0f, -1.0f};

// A lathe standing up out of the counter: its y (height) turned towards the camera.
void LatheOnCounter(MeshBuilder& b, const V3& at, const std::vector<V2>& profile, int segments,
                    float startDegrees = 0.0f) {
  // Turning by -90 degrees about x sends +y to -z, so a profile point {radius, height} of {1.1,
  // 2.0} ends up 2.0 above the counter, at z = -2.0.
  b.Push(at, {-90.0f, 0.0f, 0.0f});
  b.AddLathe(profile, segments, startDegrees);
  b.Pop();
}

// A flat outline lying on a surface at depth `z` (its top at z - depth).
void Slab(MeshBuilder& b, const std::vector<V2>& outline, float depth, float z, const V3& at = V3(0.0f),
          float degrees = 0.0f, float scale = 1.0f) {
  // The extrusion is centred on its own depth, so it is moved half of it forward: depth 0.1 at z =
  // 0 is centred at -0.05 and fills 0 to -0.1. The scale leaves z alone, so a shrunken slab keeps
  // its thickness.
  b.Push(at + V3(0.0f, 0.0f, z - depth * 0.5f), {0.0f, 0.0f, degrees}, V3(scale, scale, 1.0f));
  b.AddExtrusion(outline, depth);
  b.Pop();
}

// An outline of n points. The two waves weigh 0.6 and 0.4, so the radius stays within r * (1 -
// wobble) and r * (1 + wobble): 0.37 with wobble 0.07 runs between about 0.344 and 0.396. With no
// wobble the seed makes no difference.
std::vector<V2> Circle(float r, int n, float wobble = 0.0f, uint32_t seed = 1) {
  Dice d(seed);
  float p1 = d.Range(0, 6.28f), p2 = d.Range(0, 6.28f);
  std::vector<V2> out;
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    float rr = r * (1.0f + wobble * (0.6f * std::sin(3.0f * a + p1) + 0.4f * std::sin(5.0f * a + p2)));
    out.emplace_back(rr * std::cos(a), rr * std::sin(a));
  }
  return out;
}

std::vector<V2> Ring(float r0, float r1, int n) {
  // A ring as one closed outline: out round the outside, a hair-thin cut, back round the inside.
  std::vector<V2> out;
  // Starting at 0.02 and stopping 0.02 short of the full turn leaves a cut of 0.04 radians, about
  // 2 degrees. Both ends are included, so each side has n + 1 points.
  for (int i = 0; i <= n; ++i) {
    float a = 0.02f + (2.0f * kPi - 0.04f) * static_cast<float>(i) / static_cast<float>(n);
    out.emplace_back(r1 * std::cos(a), r1 * std::sin(a));
  }
  // The inside is walked backwards so that the outline does not cross itself at the cut.
  for (int i = n; i >= 0; --i) {
    float a = 0.02f + (2.0f * kPi - 0.04f) * static_cast<float>(i) / static_cast<float>(n);
    out.emplace_back(r0 * std::cos(a), r0 * std::sin(a));
  }
  return out;
}

// Points scattered over a disc, kept apart a little so the pieces do not pile into one.
std::vector<V2> Scatter(int count, float radius, float spacing, uint32_t seed) {
  // Draws points in a square and drops those outside the disc or too near an earlier one. After 60
  // tries per wanted point it gives up, so a crowded disc can return fewer than `count`; callers
  // loop over what they get.
  Dice d(seed);
  std::vector<V2> pts;
  for (int tries = 0; tries < count * 60 && static_cast<int>(pts.size()) < count; ++tries) {
    V2 p(d.Range(-radius, radius), d.Range(-radius, radius));
    if (glm::length(p) > radius) continue;
    bool ok = true;
    // Spacing is measured between centres, so pieces wider than it can still overlap.
    for (const V2& q : pts) ok = ok && glm::distance(p, q) >= spacing;
    if (ok) pts.push_back(p);
  }
  return pts;
}

// --- Topping pieces, each lying flat on a surface at depth z -----------------------------

void PepperoniSlice(MeshBuilder& b, const V3& at, float r, float z, float tilt) {
  // The slice and its flecks share one pushed transform, so the flecks tilt with the slice.
  b.SetColor(P::kPepperoni);
  b.Push(at + V3(0, 0, z), {tilt, 0.0f, 0.0f});
  LatheOnCounter(b, V3(0.0f), {{r, 0.0f}, {r * 1.02f, r * 0.1f}, {r * 0.85f, r * 0.2f}, {0.0f, r * 0.24f}}, 10);
  // Little flecks of fat on the slice.
  b.SetColor({0.95f, 0.62f, 0.52f, 1.0f});
  for (int i = 0; i < 3; ++i) {
    float a = 1.3f + 2.1f * static_cast<float>(i);
    // At 0.48 r from the middle the domed top is about 0.217 r high, so flecks starting at 0.22 r
    // lie just on it. The 2.1 radian step spaces the three about evenly round the slice.
    Slab(b, Circle(r * 0.13f, 6), r * 0.02f, -r * 0.22f, V3(std::cos(a), std::sin(a), 0.0f) * (r * 0.48f));
  }
  b.Pop();
}

std::vector<V2> MushroomSliceOutline(float s) {
  // A slice through a button mushroom: the domed cap above a short stalk.
  std::vector<V2> o;
  // The arc runs from the right end of the cap over the top to the left end, and the stalk's
  // points then go down its left side and up its right, which keeps the outline in one direction.
  for (int i = 0; i <= 8; ++i) {
    float a = kPi * static_cast<float>(i) / 8.0f;
    o.emplace_back(std::cos(a) * 1.0f * s, (0.1f + std::sin(a) * 0.75f) * s);
  }
  o.emplace_back(-0.35f * s, 0.1f * s);
  o.emplace_back(-0.3f * s, -0.6f * s);
  o.emplace_back(0.3f * s, -0.6f * s);
  o.emplace_back(0.35f * s, 0.1f * s);
  return o;
}

// Two slabs make the brown edge: the larger skin slab lies below, and the smaller pale one ends
// 0.02 s + 0.002 higher, so the skin shows only round it.
void MushroomSlice(MeshBuilder& b, const V3& at, float s, float z, float degrees) {
  b.SetColor(P::kMushroomSkin);
  Slab(b, MushroomSliceOutline(s * 1.08f), s * 0.1f, z, at + V3(0, s * 0.02f, 0), degrees);
  b.SetColor(P::kMushroom);
  Slab(b, MushroomSliceOutline(s * 0.9f), s * 0.12f, z - 0.002f, at, degrees);
}

void HamPiece(MeshBuilder& b, const V3& at, float s, float z, float degrees) {
  std::vector<V2> o{{-0.5f * s, -0.42f * s}, {0.46f * s, -0.5f * s}, {0.52f * s, 0.4f * s}, {-0.44f * s, 0.5f * s}};
  b.SetColor(Shade(P::kHam, 0.9f));
  Slab(b, o, s * 0.1f, z, at, degrees);
  b.SetColor(P::kHam);
  // The lighter slab starts at 0.08 s, inside the 0.1 s of the darker one, so there is no gap
  // between them; at 0.86 of the size it leaves a darker rim.
  Slab(b, o, s * 0.06f, z - s * 0.08f, at, degrees, 0.86f);
}

void PepperRing(MeshBuilder& b, const V3& at, float s, float z, float degrees) {
  // A ring of green pepper, a little squashed, with its pale inside edge.
  b.Push(at, {0.0f, 0.0f, degrees}, V3(1.0f, 0.8f, 1.0f));
  b.SetColor(P::kPepper);
  Slab(b, Ring(s * 0.72f, s, 12), s * 0.12f, z);
  b.SetColor({0.62f, 0.86f, 0.46f, 1.0f});
  // The pale ring overlaps the green one between 0.72 s and 0.74 s. It is lower, 0.08 s against
  // 0.12 s, so the overlap stays hidden under the green and no slit shows.
  Slab(b, Ring(s * 0.62f, s * 0.74f, 12), s * 0.08f, z);
  b.Pop();
}

void CheeseShred(MeshBuilder& b, const V3& at, float s, float z, float degrees, float shade) {
  b.SetColor(Shade(P::kCheese, shade));
  // Lifted by half its thickness of 0.12 s, so the shred rests on z instead of sinking into it.
  b.Push(at + V3(0, 0, z - s * 0.06f), {0.0f, 0.0f, degrees});
  b.AddBox({s, s * 0.18f, s * 0.12f});
  b.Pop();
}

}  // namespace

// --- The counter and its props -------------------------------------------------------

std::shared_ptr<Mesh> Counter(float width, float height) {
  MeshBuilder b;
  Dice d(11);
  const float plank = 3.2f, gap = 0.07f, depth = 1.0f;
  // Rounded up so the planks cover at least the width: 20 / 3.2 gives 7 planks, 22.4 across, with
  // the first centred at x = -9.6.
  int n = static_cast<int>(std::ceil(width / plank));
  float x0 = -0.5f * static_cast<float>(n) * plank;
  for (int i = 0; i < n; ++i) {
    float cx = x0 + (static_cast<float>(i) + 0.5f) * plank;
    // Each plank its own shade of warm wood, cut into lengths that do not line up.
    float y = -0.5f * height + d.Range(-6.0f, 0.0f);
    // A plank starts up to 6 below the bottom edge and lengths are added until the top edge is
    // passed, so the last one may stick out beyond it.
    while (y < 0.5f * height) {
      float len = d.Range(9.0f, 22.0f);
      float shade = d.Range(0.9f, 1.06f);
      b.SetColor(Shade(glm::mix(P::kWood, P::kWoodDark, d.Range(0.0f, 0.3f)), shade));
      // Centred half its depth behind zero, which puts the plank's top exactly at z = 0, the level
      // everything else is stood on.
      b.Push({cx, y + len * 0.5f, depth * 0.5f});
      b.AddBox({plank - gap, len - gap, depth});
      b.Pop();
      // A few darker grain streaks along the plank.
      for (int k = 0; k < 2; ++k) {
        float gx = cx + d.Range(-plank * 0.38f, plank * 0.38f);
        float gy = y + d.Range(0.15f, 0.85f) * len;
        float gl = d.Range(1.5f, 4.0f);
        b.SetColor(Shade(glm::mix(P::kWood, P::kWoodDark, 0.6f), d.Range(0.95f, 1.02f)));
        // The streak is 0.01 thick and fills 0.001 to -0.009: sunk a hair into the wood and
        // standing just clear of it, so the two surfaces do not flicker.
        b.Push({gx, gy, -0.004f});
        b.AddBox({d.Range(0.05f, 0.08f), gl, 0.01f});
        b.Pop();
      }
      y += len;
    }
  }
  // The gaps between planks read as dark lines: a dark board just under the planks.
  b.SetColor(Shade(P::kWoodDark, 0.55f));
  // The board fills z = 1.0 to 1.1, directly behind the planks. The extra 12 in height reaches 6
  // past each end, as far down as the lowest plank can start.
  b.Push({0.0f, 0.0f, depth + 0.05f});
  b.AddBox({static_cast<float>(n) * plank, height + 12.0f, 0.1f});
  b.Pop();
  return b.Build("Counter");
}

std::shared_ptr<Mesh> FlourDust(float radius) {
  MeshBuilder b;
  Dice d(5);
  // A scatter of specks.
  for (int i = 0; i < 40; ++i) {
    // The square root spreads the specks evenly over the area; without it they would crowd the
    // middle. A draw of 0.25 lands halfway out.
    float a = d.Range(0.0f, 2.0f * kPi), r = radius * 1.2f * std::sqrt(d.Range(0.0f, 1.0f));
    b.SetColor({1.0f, 1.0f, 0.97f, d.Range(0.35f, 0.6f)});
    // At z = -0.03 the specks lie above the counter's grain streaks, which end at -0.009.
    Slab(b, Circle(d.Range(0.04f, 0.09f), 6), 0.001f, -0.03f, V3(std::cos(a) * r, std::sin(a) * r, 0.0f));
  }
  return b.Build("Flour Dust");
}

std::shared_ptr<Mesh> RollingPin() {
  MeshBuilder b;
  // Lying along x: a barrel with two slimmer handles.
  b.SetColor({0.86f, 0.66f, 0.44f, 1.0f});
  // The turn lays the lathe's height along +x, so the 6.4 long barrel runs from -3.2 to 3.2. Its
  // centre is 0.75 up, its own greatest radius, so it just touches the counter.
  b.Push({-3.2f, 0.0f, -0.75f}, {0.0f, 0.0f, -90.0f});
  b.AddLathe({{0.0f, 0.0f}, {0.7f, 0.0f}, {0.75f, 0.3f}, {0.75f, 6.1f}, {0.7f, 6.4f}, {0.0f, 6.4f}}, 10);
  b.Pop();
  b.SetColor({0.70f, 0.46f, 0.28f, 1.0f});
  for (float s : {-1.0f, 1.0f}) {
    // Each handle starts at a barrel end and is turned to point outwards, which brings the whole
    // pin to 4.9 on either side.
    b.Push({s * 3.2f, 0.0f, -0.75f}, {0.0f, 0.0f, s > 0 ? -90.0f : 90.0f});
    b.AddLathe({{0.0f, 0.0f}, {0.32f, 0.0f}, {0.38f, 1.0f}, {0.42f, 1.6f}, {0.0f, 1.7f}}, 8);
    b.Pop();
  }
  return b.Build("Rolling Pin");
}

std::shared_ptr<Mesh> FlourBowl() {
  MeshBuilder b;
  b.SetColor({0.36f, 0.60f, 0.78f, 1.0f});
  // The profile climbs the outside, crosses the rim at 1.6 and comes down inside to a floor at
  // 0.35, so the bowl is really hollow and has a wall.
  LatheOnCounter(b, V3(0.0f), {{0.0f, 0.0f}, {1.6f, 0.0f}, {2.6f, 1.2f}, {2.8f, 1.6f}, {2.5f, 1.6f}, {2.3f, 1.3f}, {1.5f, 0.4f}, {0.0f, 0.35f}}, 14);
  // A heap of flour inside.
  b.SetColor(P::kFlour);
  // Raised by 0.3, the heap's edge is 2.35 out at height 1.45, where the bowl's inside is about
  // 2.4 wide, so it stays within the wall. Its peak at 2.3 shows above the rim.
  LatheOnCounter(b, V3(0.0f, 0.0f, -0.3f), {{0.0f, 0.2f}, {2.35f, 1.15f}, {1.6f, 1.6f}, {0.7f, 1.9f}, {0.0f, 2.0f}}, 12, 8.0f);
  return b.Build("Flour Bowl");
}

std::shared_ptr<Mesh> Tomato(float r) {
  MeshBuilder b;
  b.SetColor({0.93f, 0.22f, 0.16f, 1.0f});
  // Flattened to 0.85 and lifted by the same share of r, the ball rests on z = 0 with its top at
  // 1.7 r.
  b.Push({0.0f, 0.0f, -r * 0.85f}, V3(0.0f), {1.0f, 1.0f, 0.85f});
  b.AddSphere(r, 1);
  b.Pop();
  // The green star of the stalk on top.
  b.SetColor({0.24f, 0.55f, 0.2f, 1.0f});
  std::vector<V2> star;
  for (int i = 0; i < 10; ++i) {
    float a = kPi * static_cast<float>(i) / 5.0f;
    // Alternating long and short radii over ten points give a star with five tips.
    float rr = (i % 2 ? 0.12f : 0.42f) * r;
    star.emplace_back(rr * std::cos(a), rr * std::sin(a));
  }
  // Starts at 1.68 r, slightly inside the tomato's top at 1.7 r, so the star does not float.
  Slab(b, star, r * 0.08f, -r * 1.68f);
  return b.Build("Tomato");
}

std::shared_ptr<Mesh> BasilSprig() {
  MeshBuilder b;
  auto leaf = [&](V2 at, float deg, float s, float shade) {
    std::vector<V2> o;
    for (int i = 0; i < 12; ++i) {
      float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
      // The last factor runs from 0.7 at the +x end to 1.3 at the other, so the leaf narrows
      // towards its tip.
      o.emplace_back(std::cos(a) * s, std::sin(a) * s * 0.5f * (1.0f - 0.3f * std::cos(a)));
    }
    b.SetColor(Shade({0.27f, 0.62f, 0.24f, 1.0f}, shade));
    Slab(b, o, 0.12f, -0.12f, V3(at, 0.0f), deg);
  };
  leaf({0.0f, 0.0f}, 20.0f, 1.1f, 1.0f);
  leaf({0.9f, 0.9f}, 70.0f, 0.9f, 0.9f);
  leaf({-0.8f, 0.8f}, 130.0f, 0.8f, 1.08f);
  leaf({0.2f, 1.5f}, 95.0f, 0.7f, 0.95f);
  return b.Build("Basil");
}

std::shared_ptr<Mesh> TeaTowel() {
  MeshBuilder b;
  // Red and white checks, a folded cloth.
  const int n = 6;
  const float cell = 1.0f;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n + 2; ++j) {
      bool red = (i + j) % 2 == 0;
      b.SetColor(red ? C(0.86f, 0.22f, 0.2f, 1.0f) : C(0.98f, 0.95f, 0.9f, 1.0f));
      // The half-cell offsets centre the cloth on the origin: six columns from x = -2.5 to 2.5 and
      // eight rows from y = -3.5 to 3.5. At z = -0.15 the 0.3 thick boxes rest on the counter.
      b.Push({(static_cast<float>(i) - n * 0.5f + 0.5f) * cell, (static_cast<float>(j) - (n + 2) * 0.5f + 0.5f) * cell, -0.15f});
      b.AddBox({cell, cell, 0.3f});
      b.Pop();
    }
  return b.Build("Tea Towel");
}

std::shared_ptr<Mesh> OilBottle() {
  MeshBuilder b;
  b.SetColor({0.55f, 0.62f, 0.18f, 1.0f});
  LatheOnCounter(b, V3(0.0f), {{0.0f, 0.0f}, {1.1f, 0.0f}, {1.15f, 2.0f}, {0.5f, 2.6f}, {0.4f, 3.3f}, {0.0f, 3.3f}}, 10);
  b.SetColor({0.85f, 0.2f, 0.15f, 1.0f});
  // The cap starts at 3.3, where the neck ends, and is 0.05 wider than the neck.
  LatheOnCounter(b, V3(0.0f, 0.0f, -3.3f), {{0.0f, 0.0f}, {0.45f, 0.0f}, {0.45f, 0.35f}, {0.0f, 0.4f}}, 8);
  return b.Build("Oil Bottle");
}

// --- The dough ----------------------------------------------------------------------

namespace {

// With 28 segments and 10 rings the dough has 28 * 17 = 476 triangles: one per segment in the
// innermost band and two in each of the other eight.
constexpr int kDoughSegments = 28;
// Distances from the middle as shares of the radius. They crowd towards 1 because the puffy rim,
// centred on 0.88, needs more corners than the flat inside.
constexpr std::array<float, 10> kDoughRings{0.0f, 0.16f, 0.32f, 0.48f, 0.62f, 0.74f, 0.84f, 0.91f, 0.96f, 1.0f};

// Height at distance u from the middle (0) to the edge (1), blended from a ball to a rimmed base.
// A flatness outside 0 to 1 is pulled to the nearest end; 0.5 already counts as 0.75 of the way.
float DoughProfile(float u, float flatness) {
  float s = std::clamp(flatness, 0.0f, 1.0f);
  s = s * (2.0f - s);  // the ball gives way quickly, the rim forms late
  // The max keeps a u slightly above 1 from raising a negative number to a fraction, which would
  // give NaN.
  float ball = 0.40f * std::pow(std::max(0.0f, 1.0f - u * u), 0.6f);
  float rim = std::exp(-((u - 0.88f) / 0.065f) * ((u - 0.88f) / 0.065f));
  // The base is 0.045 thick with up to 0.24 more at the rim. Past u = 0.97 it tapers to 0.3 of its
  // height at the very edge, so the dough does not end in a tall wall.
  float base = (0.045f + 0.24f * rim) * (u > 0.97f ? (1.0f - u) / 0.03f * 0.7f + 0.3f : 1.0f);
  return ball + (base - ball) * s;
}

// The waves have whole-number counts, so the outline closes without a step after a full turn.
// Together they move the radius by at most 0.034 of itself, so it stays between 0.483 and 0.517.
float DoughOutline(float a) {
  return 0.5f * (1.0f + 0.018f * std::sin(3.0f * a + 0.7f) + 0.01f * std::sin(5.0f * a + 2.1f) +
                 0.006f * std::sin(9.0f * a + 0.3f));
}

}  // namespace

// Sampled at u = 0.4, well inside the rim: about 0.36 for the ball and 0.045 for the flat base.
float DoughHeight(float flatness) { return DoughProfile(0.4f, flatness); }

// An empty mesh is filled from scratch. Any other mesh has to come from an earlier call, because
// its positions and normals are overwritten in place, in the same triangle order, while indices
// and colours are left as they are.
void ShapeDough(Mesh& mesh, float flatness) {
  const int R = static_cast<int>(kDoughRings.size());
  // The outline never changes and the profile only with the flatness: a grid of corners
  // first, so each is worked out once (the dough is reshaped every frame it spins).
  static const auto outline = [] {
    std::array<glm::vec2, kDoughSegments> o{};
    for (int k = 0; k < kDoughSegments; ++k) {
      float a = 2.0f * kPi * static_cast<float>(k) / kDoughSegments;
      o[static_cast<size_t>(k)] = DoughOutline(a) * glm::vec2(std::cos(a), std::sin(a));
    }
    return o;
  }();
  std::array<float, kDoughRings.size()> height{};
  for (int j = 0; j < R; ++j) height[static_cast<size_t>(j)] = DoughProfile(kDoughRings[static_cast<size_t>(j)], flatness);
  auto vertex = [&](int ring, int seg) {
    // The remainder joins the last segment to the first: corner 28 is corner 0 again.
    glm::vec2 xy = outline[static_cast<size_t>(seg % kDoughSegments)] * kDoughRings[static_cast<size_t>(ring)];
    return V3(xy, -height[static_cast<size_t>(ring)]);
  };
  const bool fresh = mesh.positions.empty();
  if (fresh) {
    mesh.name = "Dough";
    mesh.colors.clear();
  }
  size_t at = 0;
  std::optional<Dice> dice;  // the colours are chosen once, when the mesh is first made
  if (fresh) dice.emplace(21);
  auto tri = [&](V3 a, V3 b, V3 c, const C& colour) {
    V3 n = glm::cross(b - a, c - a);
    // The swap keeps the corner order in step with the flipped normal. A corner's x and y never
    // change with the flatness, so each triangle is swapped the same way on every refill.
    if (n.z > 0.0f) {  // face the camera
      std::swap(b, c);
      n = -n;
    }
    float len = glm::length(n);
    n = len > 1e-9f ? n / len : kTowardsCamera;
    if (fresh) {
      mesh.positions.insert(mesh.positions.end(), {a, b, c});
      mesh.normals.insert(mesh.normals.end(), {n, n, n});
      mesh.colors.insert(mesh.colors.end(), {colour, colour, colour});
      // Corners are not shared between triangles. Each triangle has its own three with one normal,
      // which gives the flat, faceted look.
      uint32_t i = static_cast<uint32_t>(at);
      mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2});
    } else {
      mesh.positions[at] = a;
      mesh.positions[at + 1] = b;
      mesh.positions[at + 2] = c;
      mesh.normals[at] = mesh.normals[at + 1] = mesh.normals[at + 2] = n;
    }
    at += 3;
  };
  for (int k = 0; k < kDoughSegments; ++k) {
    for (int j = 0; j + 1 < R; ++j) {
      // Flour in patches and a slightly uneven colour, fixed to the dough as it turns.
      C colour = P::kDough;
      // Dice are thrown only on the first fill; on a refill `dice` is empty and the plain colour
      // passed on is not used.
      if (fresh) {
        Dice& d = *dice;
        float roll = d.Range(0.0f, 1.0f);
        colour = Shade(P::kDough, d.Range(0.975f, 1.02f));
        // About 7 in 100 bands get flour, and only inside the last two, which are tinted towards
        // crust instead.
        if (roll < 0.07f && j < R - 3) colour = glm::mix(colour, P::kFlour, 0.55f);
        if (j >= R - 3) colour = Shade(glm::mix(P::kDough, P::kCrust, 0.22f), d.Range(0.98f, 1.02f));
      }
      if (j == 0) {
        // Ring 0 has radius 0, so all its corners are the same point, and a second triangle here
        // would have no area.
        tri(vertex(0, 0), vertex(1, k), vertex(1, k + 1), colour);
      } else {
        tri(vertex(j, k), vertex(j + 1, k), vertex(j + 1, k + 1), colour);
        tri(vertex(j, k), vertex(j + 1, k + 1), vertex(j, k + 1), colour);
      }
    }
  }
  mesh.MarkChanged();
}

// --- Plates -------------------------------------------------------------------------

std::shared_ptr<Mesh> Plate() {
  MeshBuilder b;
  b.SetColor(P::kPlate);
  LatheOnCounter(b, V3(0.0f),
                 {{0.0f, 0.0f}, {1.3f, 0.0f}, {1.85f, 0.22f}, {1.95f, 0.3f}, {1.88f, 0.34f}, {1.45f, 0.16f}, {0.0f, 0.12f}},
                 20);
  // A blue band just inside the rim.
  b.SetColor(P::kPlateBand);
  // The plate's inside climbs from about 0.18 at radius 1.5 to 0.23 at 1.62, and the band's top
  // lies flat at 0.23, so it shows over the slope.
  Slab(b, Ring(1.5f, 1.62f, 20), 0.02f, -0.21f);
  return b.Build("Plate");
}

std::shared_ptr<Mesh> PlateContents(Pizza::Ingredient ingredient) {
  MeshBuilder b;
  // Has to match the 0.12 height at the middle of Plate's profile, or the food would float or
  // sink.
  const float z = -0.12f;  // the plate's surface
  Dice d(100 + static_cast<uint32_t>(ingredient));
  switch (ingredient) {
    case Pizza::Ingredient::cheese: {
      // A heap of grated cheese: shreds piled higher in the middle.
      for (int i = 0; i < 70; ++i) {
        float a = d.Range(0.0f, 2.0f * kPi), r = 1.1f * std::sqrt(d.Range(0.0f, 1.0f));
        // The heap falls in a straight line from 0.45 in the middle to nothing at radius 1.1;
        // halfway out a shred lies 0.225 up, plus at most 0.08 of jitter.
        float h = (1.0f - r / 1.1f) * 0.45f + d.Range(0.0f, 0.08f);
        CheeseShred(b, V3(std::cos(a) * r, std::sin(a) * r, 0.0f), d.Range(0.35f, 0.55f), z - h, d.Range(0.0f, 180.0f),
                    d.Range(0.9f, 1.08f));
      }
      break;
    }
    case Pizza::Ingredient::tomato: {
      // A pool of sauce with two tomatoes beside it.
      b.SetColor(Shade(P::kSauce, 0.85f));
      Slab(b, Circle(1.25f, 18, 0.05f, 4), 0.06f, z);
      b.SetColor(P::kSauce);
      // The brighter pool starts inside the darker one and ends at z - 0.1, which is where the
      // highlight is laid.
      Slab(b, Circle(1.1f, 18, 0.06f, 7), 0.06f, z - 0.04f, V3(0.05f, 0.05f, 0.0f));
      b.SetColor({1.0f, 0.55f, 0.45f, 0.9f});
      Slab(b, Circle(0.22f, 8), 0.01f, z - 0.1f, V3(-0.4f, 0.35f, 0.0f));
      b.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
      b.Push({0.55f, -0.55f, z});
      b.AddMesh(*Tomato(0.5f));
      b.Pop();
      break;
    }
    case Pizza::Ingredient::pepperoni: {
      // A fan of slices, overlapping.
      for (int i = 0; i < 11; ++i) {
        float a = -0.9f + 0.42f * static_cast<float>(i);
        // The first seven slices go a little over halfway round at 0.75, and the last four lie
        // near the middle on top of them. Each is 0.035 higher than the one before, so overlapping
        // slices do not share a plane.
        float r = i < 7 ? 0.75f : 0.2f;
        PepperoniSlice(b, V3(std::cos(a * 1.3f) * r, std::sin(a * 1.3f) * r, 0.0f), 0.42f, z - 0.035f * static_cast<float>(i),
                       d.Range(-8.0f, 8.0f));
      }
      break;
    }
    case Pizza::Ingredient::mushroom: {
      int i = 0;
      // Slices are wider than the 0.55 between their centres and may overlap, so each goes 0.03
      // higher. Ham and pepper below are stacked in the same way.
      for (V2 p : Scatter(9, 1.0f, 0.55f, 31))
        MushroomSlice(b, V3(p, 0.0f), 0.42f, z - 0.03f * static_cast<float>(i++), d.Range(0.0f, 360.0f));
      break;
    }
    case Pizza::Ingredient::ham: {
      int i = 0;
      for (V2 p : Scatter(9, 0.95f, 0.5f, 41))
        HamPiece(b, V3(p, 0.0f), 0.62f, z - 0.03f * static_cast<float>(i++), d.Range(0.0f, 90.0f));
      break;
    }
    case Pizza::Ingredient::pepper: {
      int i = 0;
      for (V2 p : Scatter(9, 1.0f, 0.55f, 51))
        PepperRing(b, V3(p, 0.0f), 0.42f, z - 0.04f * static_cast<float>(i++), d.Range(0.0f, 180.0f));
      break;
    }
  }
  return b.Build("Plate Contents");
}

std::shared_ptr<Mesh> EmptyPlate() {
  MeshBuilder b;
  Dice d(61);
  // A smear and a few crumbs: it has clearly been used.
  b.SetColor({0.93f, 0.88f, 0.80f, 1.0f});
  // Starts 0.005 above the plate's surface so it does not flicker against it.
  Slab(b, Circle(0.75f, 12, 0.2f, 3), 0.01f, -0.125f, V3(0.2f, -0.1f, 0.0f));
  for (int i = 0; i < 9; ++i) {
    b.SetColor(i % 3 == 0 ? C(0.92f, 0.74f, 0.45f, 1.0f) : C(0.85f, 0.8f, 0.72f, 1.0f));
    Slab(b, Circle(d.Range(0.05f, 0.11f), 6), 0.04f, -0.13f, V3(d.Range(-0.9f, 0.9f), d.Range(-0.9f, 0.9f), 0.0f));
  }
  return b.Build("Empty Plate");
}

// --- Toppings on a unit pizza ---------------------------------------------------------

std::shared_ptr<Mesh> ToppingLayer(Pizza::Ingredient ingredient) {
  // Each ingredient starts at its own height, from the sauce at 0 up to pepper at -0.05, so layers
  // can be combined without their undersides coinciding. Within one layer the meat and vegetable
  // pieces are spaced wider than they are, so they can share a height.
  MeshBuilder b;
  Dice d(200 + static_cast<uint32_t>(ingredient));
  switch (ingredient) {
    case Pizza::Ingredient::tomato:
      b.SetColor(P::kSauce);
      Slab(b, Circle(0.405f, 36, 0.025f, 9), 0.01f, 0.0f);
      b.SetColor(Shade(P::kSauce, 1.12f));
      for (V2 p : Scatter(7, 0.3f, 0.12f, 12)) Slab(b, Circle(0.03f, 7, 0.2f), 0.004f, -0.01f, V3(p, 0.0f));
      break;
    case Pizza::Ingredient::cheese:
      // Melted cheese in puddles with golden spots, leaving a little sauce showing at the edge.
      b.SetColor(P::kCheese);
      Slab(b, Circle(0.37f, 32, 0.07f, 13), 0.01f, -0.01f);
      for (V2 p : Scatter(12, 0.3f, 0.09f, 14)) {
        b.SetColor(Shade(P::kCheese, d.Range(1.0f, 1.08f)));
        // The seed comes from the spot's x, giving each puddle its own shape: 0.123 gives 123. The
        // step through a signed integer is needed because turning a negative float straight into
        // an unsigned one is undefined.
        Slab(b, Circle(d.Range(0.04f, 0.07f), 8, 0.2f, static_cast<uint32_t>(static_cast<int32_t>(p.x * 1000))), 0.006f, -0.02f, V3(p, 0.0f));
      }
      b.SetColor({0.93f, 0.64f, 0.25f, 1.0f});
      for (V2 p : Scatter(6, 0.3f, 0.12f, 15)) Slab(b, Circle(0.02f, 6), 0.004f, -0.028f, V3(p, 0.0f));
      break;
    case Pizza::Ingredient::pepperoni:
      for (V2 p : Scatter(9, 0.31f, 0.16f, 16)) PepperoniSlice(b, V3(p, 0.0f), 0.065f, -0.035f, 0.0f);
      break;
    case Pizza::Ingredient::mushroom:
      for (V2 p : Scatter(8, 0.31f, 0.15f, 17)) MushroomSlice(b, V3(p, 0.0f), 0.055f, -0.04f, d.Range(0.0f, 360.0f));
      break;
    case Pizza::Ingredient::ham:
      for (V2 p : Scatter(9, 0.31f, 0.14f, 18)) HamPiece(b, V3(p, 0.0f), 0.08f, -0.045f, d.Range(0.0f, 90.0f));
      break;
    case Pizza::Ingredient::pepper:
      for (V2 p : Scatter(8, 0.31f, 0.15f, 19)) PepperRing(b, V3(p, 0.0f), 0.055f, -0.05f, d.Range(0.0f, 180.0f));
      break;
  }
  return b.Build("Topping");
}

std::shared_ptr<Mesh> MeatLayer(int amount) {
  MeshBuilder b;
  Dice d(300);
  // Four pieces per amount, and amounts below 1 count as 1. The spacing shrinks as pieces are
  // added: 4 pieces keep 0.126 apart, 12 keep 0.078, and from 20 on the floor of 0.035 holds.
  int n = std::max(1, amount) * 4;
  auto spots = Scatter(n, 0.33f, std::max(0.035f, 0.15f - 0.006f * static_cast<float>(n)), 301);
  int k = 0;
  for (V2 p : spots) {
    // Later pieces land higher: the pile grows.
    float z = -0.035f - 0.012f * static_cast<float>(k / 6);
    // Pepperoni and ham take turns, with ham 0.01 higher. Every six pieces the pile rises by
    // 0.012.
    if (k % 2 == 0) PepperoniSlice(b, V3(p, 0.0f), 0.065f, z, d.Range(-10.0f, 10.0f));
    else HamPiece(b, V3(p, 0.0f), 0.08f, z - 0.01f, d.Range(0.0f, 90.0f));
    ++k;
  }
  return b.Build("Meat");
}

std::shared_ptr<Mesh> PizzaBase() {
  auto mesh = std::make_shared<Mesh>();
  ShapeDough(*mesh, 1.0f);
  // Renamed after shaping, because ShapeDough names a new mesh "Dough".
  mesh->name = "Pizza Base";
  return mesh;
}

}  // namespace game::KitchenModels
