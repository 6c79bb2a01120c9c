#include "game/ride/road/section_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "game/ride/traffic/prop_catalog.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"

namespace game {
namespace {

using platform::MeshBuilder;
using glm::vec2;
using glm::vec3;
using glm::vec4;

const vec3 kUp{0, 1, 0}, kFront{0, 0, -1}, kLeft{-1, 0, 0}, kRight{1, 0, 0};

// Palette.
const vec4 kAsphalt{0.36f, 0.37f, 0.42f, 1}, kAsphaltSide{0.27f, 0.27f, 0.31f, 1}, kLine{0.97f, 0.95f, 0.85f, 1},
    kKerb{0.80f, 0.79f, 0.76f, 1}, kKerbSide{0.62f, 0.61f, 0.60f, 1}, kLawn{0.58f, 0.76f, 0.42f, 1},
    kGrass{0.50f, 0.78f, 0.36f, 1}, kGrassDark{0.42f, 0.68f, 0.30f, 1}, kTopsoil{0.46f, 0.34f, 0.24f, 1},
    kEarth{0.62f, 0.45f, 0.31f, 1}, kEarthDeep{0.52f, 0.37f, 0.26f, 1}, kDirt{0.84f, 0.70f, 0.48f, 1},
    kDirt2{0.80f, 0.66f, 0.45f, 1}, kDirtSide{0.62f, 0.48f, 0.32f, 1}, kPlank{0.74f, 0.54f, 0.33f, 1},
    kPlank2{0.67f, 0.48f, 0.29f, 1}, kWoodDark{0.46f, 0.31f, 0.19f, 1}, kWater{0.32f, 0.64f, 0.86f, 1},
    kWaterLight{0.52f, 0.78f, 0.93f, 1}, kWaterDeep{0.17f, 0.40f, 0.63f, 1}, kStone{0.66f, 0.64f, 0.60f, 1},
    kTrunk{0.55f, 0.36f, 0.22f, 1}, kWindow{0.33f, 0.52f, 0.74f, 1}, kWhite{0.96f, 0.96f, 0.94f, 1},
    kDark{0.16f, 0.16f, 0.19f, 1};
const vec4 kWalls[] = {{0.96f, 0.80f, 0.55f, 1}, {0.93f, 0.62f, 0.50f, 1}, {0.70f, 0.82f, 0.90f, 1},
                       {0.96f, 0.92f, 0.78f, 1}, {0.78f, 0.88f, 0.68f, 1}, {0.90f, 0.72f, 0.82f, 1}};
const vec4 kRoofs[] = {{0.86f, 0.30f, 0.25f, 1}, {0.40f, 0.42f, 0.52f, 1}, {0.62f, 0.34f, 0.22f, 1}};
const vec4 kLeaves[] = {{0.22f, 0.62f, 0.32f, 1}, {0.34f, 0.68f, 0.28f, 1}, {0.18f, 0.52f, 0.34f, 1}};
const vec4 kCrops[] = {{0.93f, 0.80f, 0.35f, 1}, {0.45f, 0.72f, 0.30f, 1}, {0.66f, 0.48f, 0.32f, 1},
                       {0.72f, 0.86f, 0.40f, 1}};
const vec4 kBoats[] = {{0.95f, 0.95f, 0.95f, 1}, {0.86f, 0.28f, 0.24f, 1}, {0.25f, 0.45f, 0.78f, 1},
                       {0.98f, 0.78f, 0.25f, 1}};

// Same scenery for the same id on every machine: a small generator of our own.
struct Rng {
  uint32_t s;
  explicit Rng(const std::string& id) : s(2166136261u) {
    for (char c : id) s = (s ^ static_cast<uint8_t>(c)) * 16777619u;
    if (!s) s = 1;
  }
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  int Int(int n) { return std::min(n - 1, static_cast<int>(Next() * n)); }
};

vec4 Shade(vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The road line resampled for drawing: every vertex would be wasteful, so a point about every
// `step`, plus both ends and the theme change of a transition.
std::vector<float> Stations(float from, float to, float step) {
  std::vector<float> xs;
  int n = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
  for (int i = 0; i <= n; ++i) xs.push_back(from + (to - from) * static_cast<float>(i) / n);
  return xs;
}

struct Look {
  const SectionTemplate& t;
  MeshBuilder road, ground, scenery;
  Rng rng;
  float bottom0, bottom1, water;
  // Stretches (x ranges) kept free of scenery for the props that need room: crossings, the
  // train, the roundabout, the crane, windmills.
  std::vector<std::pair<float, float>> clearings;
  explicit Look(const SectionTemplate& s) : t(s), rng(s.id), clearings(PropCatalog::Clearings(s)) {
    bottom0 = t.HeightAt(0) - SectionTemplate::kColliderDepth;
    bottom1 = t.HeightAt(t.distance) - SectionTemplate::kColliderDepth;
    water = SectionLook::WaterLevel(t);
  }
  float H(float x) const { return t.HeightAt(x); }
  // Nothing of x0..x1 lies in a clearing.
  bool Free(float x0, float x1) const {
    for (const auto& c : clearings)
      if (x1 > c.first && x0 < c.second) return false;
    return true;
  }
  bool Free(float x) const { return Free(x, x); }
  // The stations split where clearings begin and end, as runs outside them.
  std::vector<std::vector<float>> Runs(const std::vector<float>& xs) const {
    std::vector<std::vector<float>> runs(1);
    for (float x : xs) {
      if (Free(x)) runs.back().push_back(x);
      else if (!runs.back().empty()) runs.emplace_back();
    }
    if (runs.back().size() < 2) runs.pop_back();
    return runs;
  }
  float Bottom(float x) const {
    float f = t.distance > 0 ? std::clamp(x / t.distance, 0.0f, 1.0f) : 0.0f;
    return bottom0 + (bottom1 - bottom0) * f;
  }

  // A band following the road line between z0 and z1 at `lift` above it.
  void Band(MeshBuilder& b, const std::vector<float>& xs, float z0, float z1, float lift, vec4 c, vec4 c2 = vec4(-1)) {
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      float a = xs[i], e = xs[i + 1];
      b.SetColor(c2.r >= 0 && (i & 1) ? c2 : c);
      b.AddQuadFacing({a, H(a) + lift, z0}, {e, H(e) + lift, z0}, {e, H(e) + lift, z1}, {a, H(a) + lift, z1}, kUp);
    }
  }
  // A vertical face at z following the road line, from `top` below to `bottom` below it.
  void Skirt(MeshBuilder& b, const std::vector<float>& xs, float z, float top, float down, vec4 c, vec3 towards = kFront) {
    b.SetColor(c);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      float a = xs[i], e = xs[i + 1];
      b.AddQuadFacing({a, H(a) + top, z}, {e, H(e) + top, z}, {e, H(e) + top - down, z}, {a, H(a) + top - down, z},
                      towards);
    }
  }
  // The ends of a raised strip from z0 to z1 (its top `top` above the road line, its face
  // `down` deep) at both ends of [x0, x1]: where a road style starts or stops, as at a
  // theme's seam, the strip is closed instead of open to the void. Along a run of the same
  // style the next piece hides them.
  void Caps(MeshBuilder& b, float x0, float x1, float z0, float z1, float top, float down, vec4 c) {
    b.SetColor(c);
    for (float x : {x0, x1})
      b.AddQuadFacing({x, H(x) + top, z0}, {x, H(x) + top, z1}, {x, H(x) + top - down, z1},
                      {x, H(x) + top - down, z0}, x == x0 ? kLeft : kRight);
  }
  void Box(MeshBuilder& b, vec3 centre, vec3 size, vec4 c, vec3 euler = vec3(0)) {
    b.SetColor(c).Push(centre, euler).AddBox(size);
    b.Pop();
  }

  // ---- road surfaces ----
  void Asphalt(float x0, float x1) {
    auto xs = Stations(x0, x1, 0.5f);
    Band(road, xs, -2.2f, 2.2f, 0.0f, kAsphalt);
    Skirt(road, xs, -2.2f, 0.0f, 0.3f, kAsphaltSide);
    // Kerbs and pavements either side.
    Band(road, xs, -3.4f, -2.2f, 0.12f, kKerb);
    Skirt(road, xs, -3.4f, 0.12f, 0.4f, kKerbSide);
    Band(road, xs, 2.2f, 3.4f, 0.12f, kKerb);
    Skirt(road, xs, 2.2f, 0.12f, 0.14f, kKerbSide);
    Caps(road, x0, x1, -2.2f, 2.2f, 0.0f, 0.3f, kAsphaltSide);
    Caps(road, x0, x1, -3.4f, -2.2f, 0.12f, 0.4f, kKerbSide);
    Caps(road, x0, x1, 2.2f, 3.4f, 0.12f, 0.4f, kKerbSide);
    // Dashed centre line.
    road.SetColor(kLine);
    for (float x = x0 + 0.5f; x + 1.2f <= x1; x += 3.0f)
      road.AddQuadFacing({x, H(x) + 0.012f, -0.09f}, {x + 1.2f, H(x + 1.2f) + 0.012f, -0.09f},
                         {x + 1.2f, H(x + 1.2f) + 0.012f, 0.09f}, {x, H(x) + 0.012f, 0.09f}, kUp);
  }
  void Lane(float x0, float x1) {
    auto xs = Stations(x0, x1, 0.5f);
    Band(road, xs, -1.7f, 1.7f, 0.0f, kDirt, kDirt2);
    Skirt(road, xs, -1.7f, 0.0f, 0.16f, kDirtSide);
    // Grass verges, a touch above the lane.
    Band(road, xs, -3.0f, -1.7f, 0.05f, kGrass, kGrassDark);
    Band(road, xs, 1.7f, 3.0f, 0.05f, kGrass, kGrassDark);
    Skirt(road, xs, -3.0f, 0.05f, 0.2f, kTopsoil);
    Skirt(road, xs, 1.7f, 0.05f, 0.07f, kTopsoil);  // the far verge's edge, seen over the lane
    Caps(road, x0, x1, -1.7f, 1.7f, 0.0f, 0.16f, kDirtSide);
    Caps(road, x0, x1, -3.0f, -1.7f, 0.05f, 0.25f, kTopsoil);
    Caps(road, x0, x1, 1.7f, 3.0f, 0.05f, 0.25f, kTopsoil);
  }
  void Boardwalk(float x0, float x1) {
    // Planks across the deck, in two tones.
    auto xs = Stations(x0, x1, 0.45f);
    Band(road, xs, -1.9f, 1.9f, 0.0f, kPlank, kPlank2);
    Skirt(road, xs, -1.9f, 0.0f, 0.35f, kWoodDark);
    Caps(road, x0, x1, -1.9f, 1.9f, 0.0f, 0.35f, kWoodDark);
    // Posts into the water and a rail along the back.
    float first = std::ceil((x0 + 0.6f) / 2.5f) * 2.5f;
    for (float x = first; x <= x1 - 0.3f; x += 2.5f) {
      float top = H(x) - 0.35f, low = std::min(water - 0.6f, top - 0.3f);
      for (float z : {-1.6f, 1.6f}) Box(road, {x, (top + low) / 2, z}, {0.28f, top - low, 0.28f}, kWoodDark);
      Box(road, {x, H(x) + 0.45f, 1.85f}, {0.14f, 0.9f, 0.14f}, kWoodDark);
    }
    road.SetColor(kPlank2);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      float a = xs[i], e = xs[i + 1];
      road.AddQuadFacing({a, H(a) + 0.85f, 1.8f}, {e, H(e) + 0.85f, 1.8f}, {e, H(e) + 0.72f, 1.8f},
                         {a, H(a) + 0.72f, 1.8f}, kFront);
    }
  }

  // ---- ground body ----
  // Ground either side of the road strip, or across it too where no road runs (`acrossRoad`).
  void Land(float x0, float x1, char theme, bool acrossRoad = false) {
    auto xs = Stations(x0, x1, 0.5f);
    vec4 top = theme == 'c' ? kLawn : kGrass;
    float inner = 3.0f;  // the road strip covers the rest
    if (acrossRoad) {
      Band(ground, xs, SectionLook::kFrontZ, SectionLook::kBackZ, -0.02f, top, Shade(top, 0.96f));
    } else {
      Band(ground, xs, SectionLook::kFrontZ, -inner, -0.02f, top, Shade(top, 0.96f));
      Band(ground, xs, inner, SectionLook::kBackZ, -0.02f, top, Shade(top, 0.96f));
    }
    // The earth's face towards the camera: topsoil, then earth down to the collider's bottom.
    Skirt(ground, xs, SectionLook::kFrontZ, -0.02f, 0.7f, kTopsoil);
    ground.SetColor(kEarth);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      float a = xs[i], e = xs[i + 1];
      ground.AddQuadFacing({a, H(a) - 0.72f, SectionLook::kFrontZ}, {e, H(e) - 0.72f, SectionLook::kFrontZ},
                           {e, Bottom(e), SectionLook::kFrontZ}, {a, Bottom(a), SectionLook::kFrontZ}, kFront);
    }
    // Strata lines so the cut does not read as a flat wall.
    for (float d : {3.0f, 7.0f}) Skirt(ground, xs, SectionLook::kFrontZ - 0.01f, -d, 0.35f, kEarthDeep);
  }
  void Water(float x0, float x1) {
    float zf = SectionLook::kWaterFrontZ;
    ground.SetColor(kWater).AddQuadFacing({x0, water, zf}, {x1, water, zf}, {x1, water, SectionLook::kBackZ},
                                          {x0, water, SectionLook::kBackZ}, kUp);
    ground.SetColor(kWaterDeep).AddQuadFacing({x0, water, zf}, {x1, water, zf}, {x1, Bottom(x1), zf},
                                              {x0, Bottom(x0), zf}, kFront);
    // The water reaches further towards the camera than land does: where it meets land (a
    // transition's quay, or the start of a waterfront road after the city's start section)
    // its own sides close the step.
    for (float x : {x0, x1})
      ground.AddQuadFacing({x, water, zf}, {x, water, SectionLook::kFrontZ}, {x, Bottom(x), SectionLook::kFrontZ},
                           {x, Bottom(x), zf}, x == x0 ? kLeft : kRight);
    // Ripples.
    ground.SetColor(kWaterLight);
    for (float x = x0 + rng.Range(0, 2); x < x1 - 1.5f; x += rng.Range(1.5f, 4.0f)) {
      float z = rng.Range(-8.5f, 30.0f);
      if (z > -2.4f && z < 2.4f) continue;
      float w = rng.Range(0.6f, 1.5f);
      ground.AddQuadFacing({x, water + 0.01f, z}, {x + w, water + 0.01f, z}, {x + w, water + 0.01f, z + 0.12f},
                           {x, water + 0.01f, z + 0.12f}, kUp);
    }
  }
  // Where land meets water in a transition: a stone quay wall.
  void Quay(float x, bool landOnLeft) {
    vec3 towards = landOnLeft ? kRight : kLeft;
    float top = H(x) - 0.02f;
    ground.SetColor(kStone).AddQuadFacing({x, top, SectionLook::kFrontZ}, {x, top, SectionLook::kBackZ},
                                          {x, water - 0.2f, SectionLook::kBackZ}, {x, water - 0.2f, SectionLook::kFrontZ},
                                          towards);
  }
  void EndCap(float x, vec3 towards, char theme) {
    float top = H(x) - 0.02f;
    if (theme == 'w') {
      ground.SetColor(kWaterDeep).AddQuadFacing({x, water, SectionLook::kWaterFrontZ}, {x, water, SectionLook::kBackZ},
                                                 {x, Bottom(x), SectionLook::kBackZ},
                                                 {x, Bottom(x), SectionLook::kWaterFrontZ}, towards);
      return;
    }
    ground.SetColor(Shade(kEarth, 0.9f)).AddQuadFacing({x, top, SectionLook::kFrontZ}, {x, top, SectionLook::kBackZ},
                                                       {x, Bottom(x), SectionLook::kBackZ},
                                                       {x, Bottom(x), SectionLook::kFrontZ}, towards);
  }

  // ---- scenery ----
  void House(float x0, float w, float z, float depth, float height, int kind) {
    float base = std::min(H(x0), H(x0 + w)) - 0.4f;
    float cx = x0 + w / 2;
    float ground0 = std::max(H(x0), H(x0 + w));
    float hgt = height + (ground0 - base);
    vec4 wall = kWalls[rng.Int(6)];
    Box(scenery, {cx, base + hgt / 2, z}, {w, hgt, depth}, wall);
    float front = z - depth / 2 - 0.03f;
    if (kind == 0) {  // house with a gable roof and a door
      scenery.SetColor(kRoofs[rng.Int(3)]).Push({cx, base + hgt, z});
      scenery.AddExtrusion({{-w / 2 - 0.3f, 0}, {w / 2 + 0.3f, 0}, {0, std::min(2.4f, w * 0.45f)}}, depth + 0.4f);
      scenery.Pop();
      Box(scenery, {cx - w * 0.2f, ground0 + 0.9f, front}, {0.9f, 1.8f, 0.08f}, Shade(kRoofs[rng.Int(3)], 0.8f));
      Box(scenery, {cx + w * 0.22f, ground0 + 1.5f, front}, {1.0f, 0.9f, 0.06f}, kWindow);
      if (height > 4.0f) {
        Box(scenery, {cx - w * 0.2f, ground0 + 3.3f, front}, {1.0f, 0.9f, 0.06f}, kWindow);
        Box(scenery, {cx + w * 0.22f, ground0 + 3.3f, front}, {1.0f, 0.9f, 0.06f}, kWindow);
      }
    } else if (kind == 1) {  // shop: flat roof, a big window and a striped awning
      Box(scenery, {cx, base + hgt + 0.15f, z}, {w + 0.2f, 0.3f, depth + 0.2f}, Shade(wall, 0.8f));
      Box(scenery, {cx, ground0 + 1.2f, front}, {w * 0.7f, 1.6f, 0.06f}, kWindow);
      vec4 stripe = kRoofs[rng.Int(3)];
      int n = std::max(3, static_cast<int>(w / 0.6f));
      for (int i = 0; i < n; ++i) {
        float sx = x0 + 0.2f + (w - 0.4f) * (i + 0.5f) / n;
        Box(scenery, {sx, ground0 + 2.4f, front - 0.5f}, {(w - 0.4f) / n, 0.12f, 1.0f}, i & 1 ? kWhite : stripe,
            {-20, 0, 0});
      }
    } else {  // block of flats: rows of windows
      Box(scenery, {cx, base + hgt + 0.15f, z}, {w + 0.2f, 0.3f, depth + 0.2f}, Shade(wall, 0.8f));
      for (float y = ground0 + 1.2f; y < ground0 + height - 0.8f; y += 1.6f)
        for (float x = x0 + 0.9f; x < x0 + w - 0.6f; x += 1.5f)
          Box(scenery, {x, y, front}, {0.8f, 0.9f, 0.06f}, kWindow);
    }
  }
  void Tree(float x, float z, float size) {
    float y = H(x) - 0.1f;
    scenery.SetColor(kTrunk).Push({x, y, z}).AddCylinder(0.16f * size, 1.2f * size, 6);
    scenery.Pop();
    vec4 leaves = kLeaves[rng.Int(3)];
    if (rng.Next() < 0.5f) {
      scenery.SetColor(leaves).Push({x, y + 0.8f * size, z}).AddCone(0.9f * size, 2.4f * size, 7);
      scenery.Pop();
    } else {
      scenery.SetColor(leaves).Push({x, y + 1.8f * size, z}).AddSphere(0.95f * size, 0);
      scenery.Pop();
    }
  }
  void Bush(float x, float z, float r, vec4 c) {
    scenery.SetColor(c).Push({x, H(x) + r * 0.5f, z}).AddSphere(r, 0);
    scenery.Pop();
  }

  // `roadside`: the street furniture along the road too (not where the road has ended).
  void CityScenery(float x0, float x1, bool roadside = true) {
    // Front row of houses and shops behind the pavement, taller blocks further back.
    for (float x = x0 + rng.Range(0.0f, 1.5f); x < x1 - 3.0f;) {
      float w = std::min(rng.Range(3.5f, 6.0f), x1 - x);
      int kind = rng.Int(3);
      float height = kind == 2 ? rng.Range(5.5f, 8.0f) : rng.Range(3.0f, 5.0f);
      if (Free(x - 0.3f, x + w + 0.3f)) House(x, w, 7.5f, 5.0f, height, kind);
      x += w + rng.Range(0.6f, 2.0f);
    }
    for (float x = x0 + rng.Range(0.0f, 3.0f); x < x1 - 4.0f;) {
      float w = rng.Range(4.0f, 7.0f);
      float h = rng.Range(7.0f, 13.0f);
      float base = std::min(H(x), H(x + w)) - 0.5f;
      vec4 wall = Shade(kWalls[rng.Int(6)], 0.85f);
      if (Free(x, x + w)) Box(scenery, {x + w / 2, base + h / 2, 19.0f}, {w, h, 5.0f}, wall);
      x += w + rng.Range(1.0f, 4.0f);
    }
    // Street lamps on the far pavement; low bollards and hedges in front, kept low so they
    // never hide the bike.
    for (float x = x0 + rng.Range(1.0f, 4.0f); roadside && x < x1 - 0.5f; x += rng.Range(7.0f, 11.0f)) {
      float y = H(x) + 0.12f;
      if (!Free(x - 0.5f, x + 0.5f)) continue;
      Box(scenery, {x, y + 1.6f, 2.9f}, {0.12f, 3.2f, 0.12f}, kDark);
      Box(scenery, {x, y + 3.2f, 2.55f}, {0.3f, 0.2f, 0.8f}, kDark);
      Box(scenery, {x, y + 3.08f, 2.3f}, {0.22f, 0.08f, 0.3f}, {1.0f, 0.92f, 0.6f, 1});
    }
    for (float x = x0 + rng.Range(0.5f, 3.0f); x < x1 - 1.0f; x += rng.Range(3.0f, 7.0f)) {
      bool bush = rng.Next() < 0.5f || !roadside;
      if (bush) {
        float r = rng.Range(0.4f, 0.6f);
        vec4 leaves = kLeaves[rng.Int(3)];
        if (Free(x - 0.7f, x + 0.7f)) Bush(x, -5.2f, r, leaves);
      } else if (Free(x - 0.3f, x + 0.3f)) {
        Box(scenery, {x, H(x) + 0.12f + 0.25f, -3.1f}, {0.18f, 0.5f, 0.18f}, kDark);
      }
    }
  }
  void GreenScenery(float x0, float x1) {
    // Fields behind a row of trees.
    for (float x = x0; x < x1 - 0.5f;) {
      float w = std::min(rng.Range(6.0f, 12.0f), x1 - x);
      vec4 crop = kCrops[rng.Int(4)];
      auto xs = Stations(x, x + w - 0.3f, 1.0f);
      float zs[] = {6.0f, 8.5f, 11.0f, 13.5f, 16.0f, 18.5f, 21.0f};
      for (const auto& run : Runs(xs))
        for (int r = 0; r + 1 < 7; ++r) Band(scenery, run, zs[r], zs[r + 1] - 0.4f, 0.04f, r & 1 ? Shade(crop, 0.92f) : crop);
      if (crop == kCrops[0] && rng.Next() < 0.7f) {  // hay bales in the wheat
        float bx = x + rng.Range(1.0f, w - 1.0f);
        if (Free(bx - 0.6f, bx + 0.6f)) {
          scenery.SetColor({0.90f, 0.76f, 0.38f, 1}).Push({bx, H(bx) + 0.5f, 12.0f}, {0, 0, 90}).AddCylinder(0.5f, 0.9f, 8);
          scenery.Pop();
        }
      }
      x += w;
    }
    for (float x = x0 + rng.Range(0.5f, 2.0f); x < x1 - 0.5f; x += rng.Range(2.5f, 5.5f)) {
      float z = rng.Range(3.8f, 5.0f), size = rng.Range(0.8f, 1.2f);
      if (Free(x - 1.2f, x + 1.2f)) Tree(x, z, size);
    }
    for (float x = x0 + rng.Range(2.0f, 8.0f); x < x1 - 1.0f; x += rng.Range(8.0f, 16.0f))
      Tree(x, rng.Range(23.0f, 30.0f), rng.Range(1.1f, 1.6f));
    if (rng.Next() < 0.6f && x1 - x0 > 12) {  // a red barn far back
      float bx = rng.Range(x0 + 2, x1 - 8);
      House(bx, 5.5f, 26.0f, 5.0f, 3.5f, 0);
    }
    // A fence in front of the lane (with gaps at the clearings) and a few bushes.
    auto xs = Stations(x0, x1, 1.5f);
    for (float x : xs)
      if (Free(x)) Box(scenery, {x, H(x) + 0.4f, -3.3f}, {0.1f, 0.8f, 0.1f}, kWoodDark);
    for (const auto& run : Runs(xs))
      for (float lift : {0.35f, 0.65f}) Skirt(scenery, run, -3.36f, lift + 0.05f, 0.1f, kPlank);
    for (float x = x0 + rng.Range(1.0f, 4.0f); x < x1 - 1.0f; x += rng.Range(4.0f, 8.0f)) {
      float z = rng.Range(-6.2f, -4.5f), r = rng.Range(0.4f, 0.7f);
      vec4 leaves = kLeaves[rng.Int(3)];
      if (Free(x - 0.8f, x + 0.8f)) Bush(x, z, r, leaves);
    }
  }
  void WaterScenery(float x0, float x1, bool roadside = true) {
    // Piers on posts behind the boardwalk, with boats tied up beside them.
    for (float x = x0 + rng.Range(0.5f, 3.0f); x < x1 - 3.0f;) {
      float w = std::min(rng.Range(3.0f, 6.0f), x1 - x - 0.5f);
      float deck = water + 0.6f;
      if (!Free(x, x + w)) {
        x += w + rng.Range(2.0f, 5.0f);
        continue;
      }
      Box(scenery, {x + w / 2, deck, 6.5f}, {w, 0.2f, 3.0f}, kPlank);
      for (float px = x + 0.2f; px <= x + w - 0.1f; px += 1.5f)
        for (float pz : {5.2f, 7.8f}) Box(scenery, {px, deck - 0.6f, pz}, {0.2f, 1.2f, 0.2f}, kWoodDark);
      if (rng.Next() < 0.75f) {
        vec4 hull = kBoats[rng.Int(4)];
        float bl = rng.Range(2.5f, 4.0f), bx = x + rng.Range(0.0f, std::max(0.1f, w - bl));
        scenery.SetColor(hull).Push({bx, water - 0.15f, 9.6f});
        scenery.AddExtrusion({{0, 0.1f}, {bl, 0.1f}, {bl + 0.5f, 0.75f}, {-0.3f, 0.75f}}, 1.5f);
        scenery.Pop();
        Box(scenery, {bx + bl * 0.4f, water + 0.95f, 9.6f}, {bl * 0.4f, 0.5f, 1.0f}, kWhite);
      }
      x += w + rng.Range(2.0f, 5.0f);
    }
    // The far shore with warehouses.
    Box(scenery, {(x0 + x1) / 2, water + 0.5f, 29.0f}, {x1 - x0, 1.0f, 8.0f}, kStone);
    for (float x = x0 + rng.Range(0.0f, 2.0f); x < x1 - 3.0f;) {
      float w = rng.Range(4.0f, 7.0f), h = rng.Range(3.0f, 5.5f);
      w = std::min(w, x1 - x);
      Box(scenery, {x + w / 2, water + 1.0f + h / 2, 29.0f}, {w, h, 4.5f}, kWalls[rng.Int(6)]);
      Box(scenery, {x + w / 2, water + 1.0f + h + 0.15f, 29.0f}, {w + 0.2f, 0.3f, 4.7f}, kRoofs[rng.Int(3)]);
      x += w + rng.Range(0.5f, 2.0f);
    }
    // Buoys in the water in front; bollards along the boardwalk.
    for (float x = x0 + rng.Range(1.0f, 5.0f); x < x1 - 0.5f; x += rng.Range(6.0f, 12.0f)) {
      scenery.SetColor(rng.Next() < 0.5f ? kBoats[1] : kBoats[3]).Push({x, water + 0.1f, rng.Range(-7.5f, -4.0f)});
      scenery.AddSphere(0.35f, 0);
      scenery.Pop();
    }
    for (float x = x0 + 1.5f; roadside && x < x1 - 0.5f; x += 4.0f)
      if (Free(x - 0.3f, x + 0.3f)) Box(scenery, {x, H(x) + 0.17f, -1.75f}, {0.22f, 0.34f, 0.22f}, kDark);
  }

  // s0: the pizzeria behind the start.
  void Pizzeria(float x) {
    float w = 7.0f, base = std::min(H(x), H(x + w)) - 0.4f, g = std::max(H(x), H(x + w));
    float hgt = 4.6f + g - base;
    Box(scenery, {x + w / 2, base + hgt / 2, 7.5f}, {w, hgt, 5.0f}, {0.98f, 0.93f, 0.82f, 1});
    Box(scenery, {x + w / 2, base + hgt + 0.15f, 7.5f}, {w + 0.3f, 0.3f, 5.3f}, {0.20f, 0.55f, 0.30f, 1});
    float front = 7.5f - 2.5f - 0.03f;
    Box(scenery, {x + 2.0f, g + 1.1f, front}, {1.2f, 2.2f, 0.08f}, kWoodDark);
    Box(scenery, {x + 4.8f, g + 1.3f, front}, {3.0f, 1.5f, 0.06f}, kWindow);
    for (int i = 0; i < 10; ++i)
      Box(scenery, {x + 0.35f + i * 0.7f, g + 2.7f, front - 0.55f}, {0.7f, 0.12f, 1.1f},
          i & 1 ? kWhite : vec4{0.86f, 0.22f, 0.20f, 1}, {-20, 0, 0});
    // The round pizza sign on the roof.
    scenery.SetColor({0.95f, 0.72f, 0.25f, 1}).Push({x + w / 2, g + 5.8f, 6.0f}, {90, 0, 0}).AddCylinder(1.3f, 0.25f, 12);
    scenery.Pop();
    scenery.SetColor({0.86f, 0.22f, 0.20f, 1}).Push({x + w / 2, g + 5.8f, 5.85f}, {90, 0, 0}).AddCylinder(1.05f, 0.05f, 12);
    scenery.Pop();
  }
  // End sections: the customer's door behind the spot and a barrier where the road stops.
  void CustomerPlace(vec2 spot, char theme) {
    if (theme == 'w') {
      float x = spot.x - 2.5f;
      Box(scenery, {x + 2.5f, water + 0.6f, 6.5f}, {5.0f, 0.2f, 3.0f}, kPlank);
      Box(scenery, {x + 2.5f, water + 2.3f, 8.5f}, {4.0f, 3.2f, 3.0f}, kWalls[1]);
      Box(scenery, {x + 2.5f, water + 4.0f, 8.5f}, {4.3f, 0.3f, 3.3f}, kRoofs[0]);
      Box(scenery, {x + 1.9f, water + 1.6f, 6.97f}, {0.9f, 1.8f, 0.08f}, kWoodDark);  // the door
    } else {
      House(spot.x - 1.5f, 5.0f, 7.5f, 5.0f, 4.0f, 0);  // its door behind the spot
    }
    float bx = t.distance + SectionLook::kRoadRunOut - 0.4f, y = H(bx);
    for (float z : {-2.0f, 2.0f}) Box(scenery, {bx, y + 0.5f, z}, {0.15f, 1.0f, 0.15f}, kDark);
    for (int i = 0; i < 6; ++i)
      Box(scenery, {bx, y + 0.8f, -1.75f + i * 0.7f}, {0.12f, 0.3f, 0.7f}, i & 1 ? kWhite : vec4{0.9f, 0.2f, 0.2f, 1});
  }
};

}  // namespace

float SectionLook::WaterLevel(const SectionTemplate& t) {
  // Boardwalks start and end at the height they joined at, so every waterfront section of a
  // road shares one water level: kWaterDepth under its waterfront end.
  if (t.blendTo == 'w') return t.HeightAt(t.distance) - kWaterDepth;
  return t.HeightAt(0) - kWaterDepth;
}

SectionTemplate::Meshes SectionLook::Build(const SectionTemplate& t) {
  Look look(t);
  // Pieces of one theme: the whole section, or both sides of a transition's blend point.
  struct Piece {
    float x0, x1;
    char theme;
    SectionTemplate::RoadStyle road;
  };
  std::vector<Piece> pieces;
  if (t.blendTo) {
    pieces.push_back({0.0f, t.blendAt, t.theme, t.road});
    pieces.push_back({t.blendAt, t.distance, t.blendTo, t.roadTo});
  } else {
    pieces.push_back({0.0f, t.distance, t.theme, t.road});
  }
  for (const auto& p : pieces) {
    if (p.x1 - p.x0 < 1e-3f) continue;
    switch (p.road) {
      case SectionTemplate::RoadStyle::asphalt: look.Asphalt(p.x0, p.x1); break;
      case SectionTemplate::RoadStyle::lane: look.Lane(p.x0, p.x1); break;
      case SectionTemplate::RoadStyle::boardwalk: look.Boardwalk(p.x0, p.x1); break;
    }
    if (p.theme == 'w') look.Water(p.x0, p.x1);
    else look.Land(p.x0, p.x1, p.theme);
    if (p.theme == 'c') look.CityScenery(p.x0, p.x1);
    else if (p.theme == 'g') look.GreenScenery(p.x0, p.x1);
    else look.WaterScenery(p.x0, p.x1);
  }
  if (t.blendTo && (t.theme == 'w') != (t.blendTo == 'w')) look.Quay(t.blendAt, t.blendTo == 'w');
  if (t.id == "s0") {
    look.EndCap(0.0f, kLeft, t.theme);
    look.Pizzeria(std::max(0.0f, (t.startLine ? *t.startLine : 12.0f) - 9.0f));
  }
  if (t.customerSpot) {
    // Past the road's end the world goes on, well past the edge of the widest screen: the
    // road runs out into a dead end behind a barrier, the ground and the theme's scenery
    // carry on, and only far beyond does the ground end.
    char endTheme = t.blendTo ? t.blendTo : t.theme;
    SectionTemplate::RoadStyle endRoad = t.blendTo ? t.roadTo : t.road;
    const float end = t.distance, runOut = end + SectionLook::kRoadRunOut, far = end + SectionLook::kEndScenery;
    switch (endRoad) {
      case SectionTemplate::RoadStyle::asphalt: look.Asphalt(end, runOut); break;
      case SectionTemplate::RoadStyle::lane: look.Lane(end, runOut); break;
      case SectionTemplate::RoadStyle::boardwalk: look.Boardwalk(end, runOut); break;
    }
    if (endTheme == 'w') {
      look.Water(end, far);
    } else {
      look.Land(end, runOut, endTheme);
      look.Land(runOut, far, endTheme, /*acrossRoad=*/true);
    }
    const float sceneryFrom = t.customerSpot->x + 5.0f;  // clear of the customer's house
    if (endTheme == 'c') look.CityScenery(sceneryFrom, far, /*roadside=*/false);
    else if (endTheme == 'g') look.GreenScenery(sceneryFrom, far);
    else look.WaterScenery(sceneryFrom, far, /*roadside=*/false);
    look.EndCap(far, kRight, endTheme);
    look.CustomerPlace(*t.customerSpot, endTheme);
  }
  SectionTemplate::Meshes m;
  m.road = look.road.Build(t.id + " road");
  m.ground = look.ground.Build(t.id + " ground");
  if (!look.scenery.empty()) m.scenery = look.scenery.Build(t.id + " scenery");
  return m;
}

std::shared_ptr<platform::Mesh> SectionLook::StartLineMesh() {
  static std::once_flag once;
  static std::shared_ptr<platform::Mesh> mesh;
  std::call_once(once, [] {
    MeshBuilder b;
    for (int col = 0; col < 2; ++col)
      for (int row = 0; row < 8; ++row) {
        float x = -0.4f + col * 0.4f, z = -2.2f + row * 0.55f;
        b.SetColor(((row + col) & 1) ? kDark : kWhite)
            .AddQuadFacing({x, 0.014f, z}, {x + 0.4f, 0.014f, z}, {x + 0.4f, 0.014f, z + 0.55f}, {x, 0.014f, z + 0.55f},
                           kUp);
      }
    // An arch over the line with a banner.
    for (float z : {-2.7f, 2.7f}) {
      b.SetColor(kWhite).Push({0, 1.8f, z}).AddBox({0.2f, 3.6f, 0.2f});
      b.Pop();
    }
    b.SetColor({0.86f, 0.22f, 0.20f, 1}).Push({0, 3.5f, 0}).AddBox({0.25f, 0.7f, 5.6f});
    b.Pop();
    mesh = b.Build("StartLine");
  });
  return mesh;
}

}  // namespace game
