/*
 * Builds the meshes of the traffic set pieces in code from boxes, struts, flat quads and turned or
 * extruded shapes. Each model function hands Cached a key and a lambda; the lambda runs on the
 * first request, and later requests share the same mesh. The bike's road runs along x with its
 * lane at z 0, and streets, rails and roundabout arms cross it along z, from -7 on the near side
 * to 34 on the far side. Flat layers are set a few thousandths apart in height so that overlapping
 * surfaces don't flicker.
 */
#include "game/ride/traffic/hazard_models.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/render/mesh_builder.h"

namespace game::HazardModels {
namespace {

using platform::MeshBuilder;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kPi = 3.14159265358979f;
const vec3 kUp{0, 1, 0};

const vec4 kAsphalt{0.36f, 0.37f, 0.42f, 1}, kLine{0.97f, 0.95f, 0.85f, 1}, kYellow{0.98f, 0.8f, 0.18f, 1},
    kWood{0.66f, 0.47f, 0.28f, 1}, kWoodDark{0.46f, 0.31f, 0.19f, 1}, kSteel{0.55f, 0.57f, 0.6f, 1},
    kDark{0.16f, 0.16f, 0.19f, 1}, kRed{0.86f, 0.2f, 0.18f, 1}, kWhite{0.97f, 0.97f, 0.95f, 1},
    kBallast{0.62f, 0.58f, 0.52f, 1}, kGlass{0.3f, 0.43f, 0.56f, 1}, kConcrete{0.72f, 0.71f, 0.68f, 1},
    kOrange{0.96f, 0.52f, 0.12f, 1};

// Scales the colour channels and leaves alpha as it was, so a shaded part keeps its opacity.
vec4 Shade(vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The key must name the shape and hold every parameter the lambda captures, or two shapes would
// share one mesh. Sizes go in through std::to_string, which keeps six decimals. Callers get the
// same mesh object, so changing it in one place changes it for all of them.
std::shared_ptr<platform::Mesh> Cached(const std::string& key, const std::function<std::shared_ptr<platform::Mesh>()>& make) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<platform::Mesh>> cache;
  // The lock is held while the mesh is built, and std::mutex can't be locked twice by one thread,
  // so a lambda must not call another model function of this file.
  std::lock_guard<std::mutex> lock(mutex);
  auto& m = cache[key];
  if (!m) m = make();
  return m;
}

// Angles are in degrees. The Pop matches the Push; leaving it out would carry this box's placement
// over to the parts that follow.
void Box(MeshBuilder& b, vec3 centre, vec3 size, vec4 c, vec3 euler = vec3(0)) {
  b.SetColor(c).Push(centre, euler).AddBox(size);
  b.Pop();
}

// A flat rectangle on y at the given height, x0..x1 by z0..z1.
void Flat(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, vec4 c) {
  b.SetColor(c).AddQuadFacing({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, kUp);
}

// A straight strut of square section between two points.
void Strut(MeshBuilder& b, vec3 a, vec3 c, float t, vec4 colour) {
  vec3 d = c - a;
  float len = glm::length(d);
  // Points that coincide have no direction, and the division by len below would fail.
  if (len < 1e-5f) return;
  vec3 mid = (a + c) * 0.5f;
  // Yaw about y, then pitch about x, to lay a box's z along d.
  float yaw = std::atan2(d.x, d.z) * 180.0f / kPi;
  // A strut straight up has d.y / len = 1, so the pitch is -90 and the box's z turns to +y. The
  // clamp keeps rounding just past 1 from making asin return NaN.
  float pitch = -std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * 180.0f / kPi;
  b.SetColor(colour).Push(mid, {pitch, yaw, 0}).AddBox({t, t, len});
  b.Pop();
}

// Two meshes as one with a submesh each.
std::shared_ptr<platform::Mesh> TwoParts(std::shared_ptr<platform::Mesh> a, std::shared_ptr<platform::Mesh> c,
                                         const std::string& name) {
  auto m = std::make_shared<platform::Mesh>();
  m->name = name;
  auto append = [&](const platform::Mesh& part) {
    // Indices of the second part must be shifted by the vertices already there: after a first part
    // of 24 vertices, its index 0 becomes 24. `start` counts indices instead, since a submesh is a
    // range of the index list.
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    uint32_t start = static_cast<uint32_t>(m->indices.size());
    m->positions.insert(m->positions.end(), part.positions.begin(), part.positions.end());
    m->normals.insert(m->normals.end(), part.normals.begin(), part.normals.end());
    m->colors.insert(m->colors.end(), part.colors.begin(), part.colors.end());
    // Vertex lists run in parallel, so a part without texture coordinates gets zeros; otherwise
    // the other part's coordinates would land on the wrong vertices.
    if (part.uvs.empty()) m->uvs.resize(m->positions.size(), vec2(0.0f));
    else m->uvs.insert(m->uvs.end(), part.uvs.begin(), part.uvs.end());
    for (uint32_t i : part.indices) m->indices.push_back(base + i);
    m->submeshes.push_back({start, static_cast<uint32_t>(part.indices.size())});
  };
  append(*a);
  append(*c);
  m->MarkChanged();
  return m;
}

}  // namespace

std::shared_ptr<platform::Mesh> CrossStreet(char theme) {
  return Cached(std::string("cross street ") + theme, [theme] {
    MeshBuilder b;
    const float w = 1.6f, front = -7.0f, back = 34.0f;
    // Over the main road, its kerbs or verges, and the ground beyond, each a little above.
    float inner = theme == 'g' ? 1.7f : 2.2f, outer = theme == 'g' ? 3.0f : 3.4f;
    // Together with `inner` and `outer` this sets five stretches of street along z. Outside theme
    // 'g' they are -7 to -3.4 at 0.006, -3.4 to -2.2 at 0.128, the main road at 0.008, then 2.2 to
    // 3.4 at 0.128 and 3.4 to 34 at 0.006.
    float side = theme == 'g' ? 0.058f : 0.128f;
    for (float s : {-1.0f, 1.0f}) {
      Flat(b, -w, w, s > 0 ? inner : -outer, s > 0 ? outer : -inner, side, kAsphalt);
      Flat(b, -w, w, s > 0 ? outer : front, s > 0 ? back : -outer, 0.006f, kAsphalt);
    }
    Flat(b, -w, w, -inner, inner, 0.008f, Shade(kAsphalt, 0.97f));
    // Edge lines and centre dashes along the street, outside the main road.
    for (float z0 : {front, inner}) {
      float z1 = z0 == front ? -inner : back;
      // x is the left edge of a 0.06 wide strip, hence 0.12 on one side and 0.18 on the other: the
      // strips lie at -1.48 to -1.42 and 1.42 to 1.48, equally far from the street's edges.
      for (float x : {-w + 0.12f, w - 0.18f}) Flat(b, x, x + 0.06f, z0, z1, (std::fabs(z0) < 3.5f ? side : 0.006f) + 0.004f, kLine);
    }
    // Dashes are 1.2 long and start every 2.4, and one that would come within 0.2 of the main road
    // is left out. With `inner` at 2.2, those starting at -6.5 and -4.1 are kept, -1.7 and 0.7 are
    // dropped, and the next is at 3.1.
    for (float z = front + 0.5f; z < back - 1.0f; z += 2.4f)
      if (z > inner + 0.2f || z + 1.2f < -inner - 0.2f)
        Flat(b, -0.04f, 0.04f, z, z + 1.2f, (std::fabs(z) < outer ? side : 0.006f) + 0.005f, kLine);
    // Give-way dashes across the bike's road either side of the street.
    for (float x : {-w - 0.35f, w + 0.25f})
      for (float z = -inner + 0.15f; z < inner - 0.3f; z += 0.6f) Flat(b, x, x + 0.1f, z, z + 0.35f, 0.014f, kLine);
    return b.Build("cross street");
  });
}

std::shared_ptr<platform::Mesh> RailCrossing() {
  return Cached("rail crossing", [] {
    MeshBuilder b;
    const float front = -7.0f, back = 34.0f;
    // Ballast with sloping sides.
    b.SetColor(kBallast);
    b.AddQuadFacing({-1.5f, 0.06f, front}, {1.5f, 0.06f, front}, {1.5f, 0.06f, back}, {-1.5f, 0.06f, back}, kUp);
    b.SetColor(Shade(kBallast, 0.9f));
    for (float s : {-1.0f, 1.0f})
      b.AddQuadFacing({s * 1.5f, 0.06f, front}, {s * 1.9f, -0.02f, front}, {s * 1.9f, -0.02f, back}, {s * 1.5f, 0.06f, back},
                      {s, 1, 0});
    // Sleepers are left out within 2.3 of the lane, where the road boards take their place.
    for (float z = front + 0.3f; z < back; z += 0.6f)
      if (std::fabs(z) > 2.3f) Box(b, {0, 0.09f, z}, {2.4f, 0.06f, 0.22f}, kWoodDark);
    // The heights stack up: ballast to 0.06, sleepers from 0.06 to 0.12, and rails standing on
    // them from 0.12 to 0.22. Changing one layer means moving those above it.
    for (float x : {-0.72f, 0.72f}) Box(b, {x, 0.17f, (front + back) * 0.5f}, {0.08f, 0.1f, back - front}, kSteel);
    // Boards over the road between the rails and either side of them.
    for (float z = -2.2f; z < 2.19f; z += 0.44f)
      Box(b, {0, 0.105f, z + 0.22f}, {2.6f, 0.09f, 0.4f}, (static_cast<int>((z + 2.2f) / 0.44f + 0.5f) & 1) ? kWood : Shade(kWood, 0.9f));
    // Crossbucks on the near side before the rails and on the far side after them.
    for (float s : {-1.0f, 1.0f}) {
      vec3 at{s * 2.6f, 0, s * 3.0f};
      Box(b, at + vec3(0, 1.1f, 0), {0.1f, 2.2f, 0.1f}, kWhite);
      for (float a : {35.0f, -35.0f}) {
        Box(b, at + vec3(0, 1.95f, -0.06f), {1.1f, 0.16f, 0.03f}, kRed, {0, 0, a});
        // The white board is smaller than the red one and its face is 0.005 nearer the viewer at
        // -z, so the red shows round it as a border 0.035 wide along the sides.
        Box(b, at + vec3(0, 1.95f, -0.075f), {1.0f, 0.09f, 0.01f}, kWhite, {0, 0, a});
      }
    }
    return b.Build("rail crossing");
  });
}

std::shared_ptr<platform::Mesh> SignalPost() {
  return Cached("signal post", [] {
    MeshBuilder b;
    Box(b, {0, 1.1f, 0}, {0.1f, 2.2f, 0.1f}, kDark);
    Box(b, {0, 1.9f, 0.02f}, {0.75f, 0.3f, 0.04f}, kDark);
    Box(b, {0, 0.04f, 0}, {0.3f, 0.08f, 0.3f}, kConcrete);
    return b.Build("signal post");
  });
}

std::shared_ptr<platform::Mesh> SignalLamp() {
  return Cached("signal lamp", [] {
    MeshBuilder b;
    // The cylinder grows along its own y from its base; the -90 turn lays it along -z, so the lamp
    // stands out 0.05 from its origin towards the near side.
    b.SetColor(kWhite).Push({0, 0, 0}, {-90, 0, 0}).AddCylinder(0.11f, 0.05f, 10);
    b.Pop();
    return b.Build("signal lamp");
  });
}

std::shared_ptr<platform::Mesh> Train() {
  return Cached("train", [] {
    MeshBuilder b;
    const float width = 2.5f;
    vec4 loco{0.86f, 0.22f, 0.18f, 1}, coach{0.2f, 0.45f, 0.7f, 1}, band{0.97f, 0.95f, 0.9f, 1};
    auto bogie = [&](float x) {
      Box(b, {x, 0.35f, 0}, {2.0f, 0.3f, width - 0.4f}, kDark);
      for (float dx : {-0.6f, 0.6f})
        for (float z : {-0.72f, 0.72f}) {
          // The 90 turn lays the wheel's axis along z, and starting 0.06 early centres its 0.12
          // thickness on z. A radius of 0.4 at height 0.4 puts the bottom of the wheel at y 0.
          b.SetColor(Shade(kSteel, 0.7f)).Push({x + dx, 0.4f, z - 0.06f}, {90, 0, 0}).AddCylinder(0.4f, 0.12f, 10);
          b.Pop();
        }
    };
    // The locomotive: a sloped nose with its windscreen, a long bonnet, roof gear.
    float L = 13.0f;
    b.SetColor(loco).Push({0, 0, 0});
    // The side profile, in x and y, is extruded across the train's width. The nose is at the low
    // end of x, so the train trails away towards +x from its origin.
    b.AddExtrusion({{0.1f, 0.7f}, {L, 0.7f}, {L, 3.2f}, {2.2f, 3.2f}, {0.5f, 2.0f}, {0.1f, 1.5f}}, width);
    b.Pop();
    Box(b, {0.35f, 1.2f, 0}, {0.5f, 0.9f, width + 0.02f}, kYellow);
    // Laid on the sloped edge of the profile from (0.5, 2.0) to (2.2, 3.2): its midpoint is (1.35,
    // 2.6) and its slope, atan(1.2 / 1.7), is about 35 degrees. A new nose shape needs new numbers
    // here.
    b.SetColor(kGlass).Push({1.35f, 2.6f, 0}, {0, 0, 35}).AddBox({1.3f, 0.04f, width - 0.3f});
    b.Pop();
    for (float z : {-1.0f, 1.0f}) {
      // Side panels are 0.02 thick and centred 0.01 outside the body, so their inner face meets
      // the side at 1.25 and their outer face stands clear of it at 1.27.
      Box(b, {1.9f, 2.45f, z * (width * 0.5f + 0.01f)}, {0.9f, 0.6f, 0.02f}, kGlass);
      Box(b, {7.5f, 1.6f, z * (width * 0.5f + 0.01f)}, {10.0f, 0.18f, 0.02f}, band);
      Box(b, {0.15f, 1.05f, z * 0.85f}, {0.06f, 0.16f, 0.3f}, {1.0f, 0.95f, 0.75f, 1});
    }
    Box(b, {7.5f, 3.35f, 0}, {6.0f, 0.3f, 1.4f}, Shade(loco, 0.8f));
    Box(b, {L * 0.5f, 0.6f, 0}, {L - 0.4f, 0.25f, width - 0.2f}, kDark);
    bogie(2.8f);
    bogie(10.4f);
    // Four carriages.
    float x = L + 0.6f;
    for (int k = 0; k < 4; ++k) {
      float cl = 13.4f;
      b.SetColor(coach).Push({0, 0, 0});
      b.AddExtrusion({{x, 0.7f}, {x + cl, 0.7f}, {x + cl, 2.95f}, {x + cl - 0.3f, 3.2f}, {x + 0.3f, 3.2f}, {x, 2.95f}}, width);
      b.Pop();
      for (float z : {-1.0f, 1.0f}) {
        for (float wx = x + 1.2f; wx < x + cl - 1.0f; wx += 1.55f)
          Box(b, {wx + 0.55f, 2.2f, z * (width * 0.5f + 0.01f)}, {1.1f, 0.7f, 0.02f}, kGlass);
        Box(b, {x + cl * 0.5f, 1.45f, z * (width * 0.5f + 0.01f)}, {cl - 0.2f, 0.14f, 0.02f}, band);
        // Doors sit 0.002 further out than windows and band, so they cover whatever they overlap:
        // the last window runs from 12.05 to 13.15 along the carriage, the door there from 12.55
        // to 13.15.
        for (float dx : {0.55f, cl - 0.55f}) Box(b, {x + dx, 1.75f, z * (width * 0.5f + 0.012f)}, {0.6f, 1.9f, 0.02f}, Shade(coach, 0.8f));
      }
      Box(b, {x + cl * 0.5f, 3.22f, 0}, {cl - 0.8f, 0.08f, width - 0.6f}, Shade(kWhite, 0.85f));
      Box(b, {x + cl * 0.5f, 0.6f, 0}, {cl - 0.4f, 0.25f, width - 0.2f}, kDark);
      if (k > 0 || true) Box(b, {x - 0.3f, 1.9f, 0}, {0.7f, 2.2f, 1.2f}, kDark);  // the gangway
      bogie(x + 2.2f);
      bogie(x + cl - 2.2f);
      // A carriage of 13.4 and a gap of 0.6 make a step of 14: the carriages start at 13.6, 27.6,
      // 41.6 and 55.6, and the last one ends at 69.
      x += cl + 0.6f;
    }
    return b.Build("train");
  });
}

std::shared_ptr<platform::Mesh> Roundabout(float radius) {
  return Cached("roundabout " + std::to_string(radius), [radius] {
    MeshBuilder b;
    const int n = 64;
    float r0 = radius - 1.1f, r1 = radius + 1.1f;
    // Over the city road's pavements (2.2 to 3.4 from the lane, 0.12 up) the ring rises to
    // the kerb's height, as a junction cut through them does.
    auto lift = [](float z) { return std::fabs(z) > 2.2f && std::fabs(z) < 3.4f ? 0.128f : 0.0f; };
    // Lays a flat band between radii a and c in 64 segments; `every` = 2 skips alternate segments,
    // which turns a line into dashes.
    auto ring = [&](float a, float c, float y, vec4 colour, int every = 1) {
      b.SetColor(colour);
      for (int i = 0; i < n; i += every) {
        float t0 = 2 * kPi * i / n, t1 = 2 * kPi * (i + 1) / n;
        vec3 d0{std::cos(t0), 0, std::sin(t0)}, d1{std::cos(t1), 0, std::sin(t1)};
        // The z of the segment's middle decides its height, so a segment is lifted as a whole and
        // the ring steps up or down at a segment border.
        float mz = (d0.z + d1.z) * 0.5f * (a + c) * 0.5f;
        vec3 up{0, y + lift(mz), 0};
        b.AddQuadFacing(d0 * a + up, d1 * a + up, d1 * c + up, d0 * c + up, kUp);
      }
    };
    ring(r0, r1, 0.016f, kAsphalt);
    ring(r1 - 0.14f, r1 - 0.08f, 0.02f, kLine);
    ring(r0 + 0.08f, r0 + 0.14f, 0.02f, kLine, 2);
    // The painted island the bike rolls across: a low white dome in a grey ring, the rest of
    // the middle plain road.
    float island = std::min(1.1f, r0 - 0.6f);
    ring(island, island + 0.18f, 0.02f, Shade(kConcrete, 0.9f));
    b.SetColor(kWhite);
    for (int i = 0; i < n; ++i) {
      float t0 = 2 * kPi * i / n, t1 = 2 * kPi * (i + 1) / n;
      vec3 d0{std::cos(t0), 0, std::sin(t0)}, d1{std::cos(t1), 0, std::sin(t1)};
      // The dome is a fan of triangles falling from 0.06 at the centre to 0.022 at the rim, just
      // above the grey band at 0.02.
      b.AddTriangleFacing(vec3(0, 0.06f, 0), d0 * island + vec3(0, 0.022f, 0), d1 * island + vec3(0, 0.022f, 0), kUp);
    }
    ring(island + 0.18f, r0, 0.012f, Shade(kAsphalt, 0.97f));
    // The arms of the roundabout along z, out to the ground's edges, and arrows on the ring.
    for (float s : {-1.0f, 1.0f}) {
      // The arm starts 0.2 inside the ring's outer edge so no gap opens along the curve; at 0.01
      // it passes beneath the ring's 0.016.
      float z0 = s * (r1 - 0.2f), z1 = s > 0 ? 34.0f : -7.0f;
      float zl = std::min(z0, z1), zh = std::max(z0, z1);
      // Split where the arm crosses the pavement so that part sits at the kerb's height.
      float cuts[] = {zl, std::clamp(s * 2.2f, zl, zh), std::clamp(s * 3.4f, zl, zh), zh};
      // On the near side the clamped cuts come out of order. At radius 2 the arm runs from -7 to
      // -2.9 and the cuts are -7, -2.9, -3.4, -2.9; sorted, they give -7 to -3.4 at road level,
      // -3.4 to -2.9 lifted, and an empty piece that the loop skips.
      std::sort(std::begin(cuts), std::end(cuts));
      for (int k = 0; k < 3; ++k) {
        if (cuts[k + 1] - cuts[k] < 1e-3f) continue;
        float mz = (cuts[k] + cuts[k + 1]) * 0.5f;
        Flat(b, -1.5f, 1.5f, cuts[k], cuts[k + 1], 0.01f + lift(mz), kAsphalt);
        Flat(b, -0.04f, 0.04f, cuts[k], cuts[k + 1], 0.014f + lift(mz), kLine);
      }
    }
    // Chevrons pointing the way round (anticlockwise seen from above).
    for (int k = 0; k < 4; ++k) {
      // The half step puts the chevrons on the diagonals, at 45, 135, 225 and 315 degrees, away
      // from the lane and the arms.
      float t = 2 * kPi * (k + 0.5f) / 4;
      vec3 tip{std::cos(t) * radius, 0.022f, std::sin(t) * radius};
      tip.y += lift(tip.z);
      // `ahead` is the tangent in the direction of growing t, and `out` points away from the
      // centre.
      vec3 ahead{-std::sin(t), 0, std::cos(t)}, out{std::cos(t), 0, std::sin(t)};
      for (float side : {1.0f, -1.0f}) {
        vec3 arm = glm::normalize(-ahead * 0.8f + out * side * 0.6f);
        // Each arm is 0.6 long, so a centre 0.3 back from the tip makes both arms meet there.
        vec3 centre = tip + arm * 0.3f;
        float yaw = std::atan2(arm.x, arm.z) * 180.0f / kPi;
        Box(b, centre, {0.1f, 0.01f, 0.6f}, kLine, {0, yaw, 0});
      }
    }
    // Round blue signs with white arrows at the four corners.
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        vec3 at{sx * (r1 + 0.6f), 0.12f, sz * 3.0f};
        Box(b, at + vec3(0, 0.8f, 0), {0.08f, 1.6f, 0.08f}, kSteel);
        // The disc reaches from 0.05 to 0.09 in front of the post's centre, and the arrow below is
        // centred at 0.1, so it shows on the disc's face.
        b.SetColor({0.18f, 0.4f, 0.8f, 1}).Push(at + vec3(0, 1.65f, -0.05f), {-90, 0, 0}).AddCylinder(0.28f, 0.04f, 14);
        b.Pop();
        Box(b, at + vec3(0, 1.65f, -0.1f), {0.3f, 0.06f, 0.01f}, kWhite, {0, 0, 30});
      }
    return b.Build("roundabout");
  });
}

std::shared_ptr<platform::Mesh> CraneTower(float height) {
  return Cached("crane tower " + std::to_string(height), [height] {
    MeshBuilder b;
    const float h = 0.45f;
    Box(b, {0, 0.25f, 0}, {1.8f, 0.5f, 1.8f}, kConcrete);
    for (float x : {-h, h})
      for (float z : {-h, h}) Box(b, {x, height * 0.5f, z}, {0.09f, height, 0.09f}, kYellow);
    // A brace climbs 0.9 from y, so stopping at height - 0.9 keeps it below the top: at height 6
    // the last starts at 5.0 and ends at 5.9.
    for (float y = 0.5f; y < height - 0.9f; y += 0.9f)
      for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 are the faces at x -h and h, sides 2 and 3 those at z -h and h; the
        // coordinate left at 0 is not used below.
        float sx = side < 2 ? (side ? h : -h) : 0, sz = side >= 2 ? (side == 3 ? h : -h) : 0;
        vec3 a = side < 2 ? vec3{sx, y, -h} : vec3{-h, y, sz}, c = side < 2 ? vec3{sx, y + 0.9f, h} : vec3{h, y + 0.9f, sz};
        Strut(b, a, c, 0.05f, kYellow);
      }
    // The slewing ring and the cab on top, looking out along -z.
    Box(b, {0, height + 0.1f, 0}, {1.2f, 0.2f, 1.2f}, kDark);
    return b.Build("crane tower");
  });
}

std::shared_ptr<platform::Mesh> CraneJib(float reach) {
  return Cached("crane jib " + std::to_string(reach), [reach] {
    MeshBuilder b;
    // A triangular lattice from the tower's top out along -z, a short counter-jib along +z.
    const float w = 0.35f, hgt = 0.6f;
    // The jib's beams run from the counter-jib's end at z 2.8 to the tip at -reach, so a longer
    // reach extends the front only.
    float z0 = 2.8f, z1 = -reach;
    for (float x : {-w, w}) Box(b, {x, 0.3f, (z0 + z1) * 0.5f}, {0.07f, 0.07f, z0 - z1}, kYellow);
    Box(b, {0, 0.3f + hgt, (z0 + z1) * 0.5f}, {0.07f, 0.07f, z0 - z1}, kYellow);
    for (float z = z1; z < z0 - 0.6f; z += 0.8f)
      for (float x : {-w, w}) Strut(b, {x, 0.3f, z}, {0, 0.3f + hgt, z + 0.4f}, 0.04f, kYellow);
    // Cab, counterweight, the trolley rails' end stop and an apex with its ties.
    Box(b, {0.75f, 0.0f, -0.2f}, {0.9f, 0.9f, 1.1f}, kWhite);
    Box(b, {0.75f, 0.05f, -0.8f}, {0.8f, 0.5f, 0.04f}, kGlass);
    Box(b, {0, 0.0f, 2.3f}, {1.0f, 0.9f, 0.9f}, kConcrete);
    Box(b, {0, 1.6f, 0}, {0.12f, 3.2f, 0.12f}, kYellow);
    // The trolley is part of the jib's mesh, fixed 1.5 short of the tip; it can't slide by itself.
    Box(b, {0, 0.2f, -(reach - 1.5f)}, {0.5f, 0.14f, 0.5f}, kDark);  // the trolley
    // Both ties start at the top of the 3.2 high post and end on the upper beam at 0.9: with a
    // reach of 10, at z -7 in front and at 2.6 behind.
    Strut(b, {0, 3.2f, 0}, {0, 0.9f, -reach * 0.7f}, 0.03f, kDark);
    Strut(b, {0, 3.2f, 0}, {0, 0.9f, 2.6f}, 0.03f, kDark);
    return b.Build("crane jib");
  });
}

std::shared_ptr<platform::Mesh> CraneHook() {
  return Cached("crane hook", [] {
    MeshBuilder b;
    Box(b, {0, -0.15f, 0}, {0.28f, 0.28f, 0.18f}, kYellow);
    b.SetColor(kDark).Push({0, -0.4f, 0}, {90, 0, 0}).AddCylinder(0.07f, 0.04f, 8);
    b.Pop();
    return b.Build("crane hook");
  });
}

std::shared_ptr<platform::Mesh> CraneCable() {
  return Cached("crane cable", [] {
    MeshBuilder b;
    // The strands run from y 0 to exactly -1. Crane::LateUpdate sets the y scale from a distance
    // and counts on that unit length, so another length would miss the girder.
    for (float x : {-0.05f, 0.05f}) Box(b, {x, -0.5f, 0}, {0.025f, 1.0f, 0.025f}, kDark);
    return b.Build("crane cable");
  });
}

std::shared_ptr<platform::Mesh> Girder() {
  return Cached("girder", [] {
    MeshBuilder b;
    // The beam is centred 0.35 below its origin, the same drop as Crane::kLoadDrop, which places
    // the load's body; the two must change together for the drawn beam to match what the bike
    // hits.
    const float L = kGirderLength, c = -0.35f, t = kGirderHeight;
    Box(b, {0, c + t * 0.5f - 0.02f, 0}, {L, 0.04f, 0.34f}, kOrange);
    Box(b, {0, c - t * 0.5f + 0.02f, 0}, {L, 0.04f, 0.34f}, kOrange);
    // The upright web is 0.06 shorter than the full height while the two flanges take 0.08, so it
    // sinks 0.01 into each and leaves no seam.
    Box(b, {0, c, 0}, {L, t - 0.06f, 0.06f}, Shade(kOrange, 0.85f));
    // Two chains from the hook to the ends.
    for (float x : {-L * 0.4f, L * 0.4f}) Strut(b, {0, 0, 0}, {x, c + t * 0.5f, 0}, 0.025f, kDark);
    return b.Build("girder");
  });
}

std::shared_ptr<platform::Mesh> BoostPad() {
  return Cached("boost pad", [] {
    MeshBuilder plate, arrows;
    Box(plate, {0, 0.02f, 0}, {1.5f, 0.04f, 2.2f}, kDark);
    for (float z : {-1.06f, 1.06f}) Box(plate, {0, 0.035f, z}, {1.5f, 0.05f, 0.08f}, kYellow);
    for (float x : {-0.72f, 0.72f}) Box(plate, {x, 0.035f, 0}, {0.06f, 0.05f, 2.2f}, kYellow);
    for (int k = 0; k < 3; ++k) {
      // The arrows stand at x -0.42, -0.04 and 0.34. Their boxes reach from y 0.035 to 0.055,
      // rooted in the plate, whose top is at 0.04.
      float x = -0.42f + k * 0.38f;
      for (float s : {-1.0f, 1.0f}) Box(arrows, {x, 0.045f, s * 0.33f}, {0.13f, 0.02f, 0.8f}, {1.0f, 0.62f, 0.12f, 1}, {0, s * 55.0f, 0});
    }
    // The order fixes the submesh numbers: 0 is the plate and 1 the arrows, so materials must be
    // assigned in that order.
    return TwoParts(plate.Build("boost plate"), arrows.Build("boost arrows"), "boost pad");
  });
}

std::shared_ptr<platform::Mesh> BoostGlow() {
  return Cached("boost glow", [] {
    MeshBuilder b;
    // Soft rings, brighter inwards.
    const int n = 24;
    const float rx[] = {1.1f, 0.8f, 0.5f}, rz[] = {1.5f, 1.1f, 0.7f}, alpha[] = {0.25f, 0.45f, 0.7f};
    // Each step is a full ellipse, not a hollow ring; the smaller ones lie 0.002 higher on top of
    // the larger, so their alphas build up towards the middle.
    for (int r = 0; r < 3; ++r) {
      b.SetColor({1.0f, 0.75f, 0.3f, alpha[r]});
      for (int i = 0; i < n; ++i) {
        float t0 = 2 * kPi * i / n, t1 = 2 * kPi * (i + 1) / n;
        b.AddTriangleFacing({0, 0.06f + 0.002f * r, 0}, {std::cos(t0) * rx[r], 0.06f + 0.002f * r, std::sin(t0) * rz[r]},
                            {std::cos(t1) * rx[r], 0.06f + 0.002f * r, std::sin(t1) * rz[r]}, kUp);
      }
    }
    return b.Build("boost glow");
  });
}

std::shared_ptr<platform::Mesh> LoopTrack(float radius) {
  return Cached("loop " + std::to_string(radius), [radius] {
    MeshBuilder b;
    const int n = 56;
    const float half = 1.0f, thick = 0.16f;
    // Raising the centre by the radius puts the lowest point of the riding surface at y 0, level
    // with the road; the track's thickness goes below it.
    vec3 centre{0, radius, 0};
    for (int i = 0; i < n; ++i) {
      float t0 = 2 * kPi * i / n, t1 = 2 * kPi * (i + 1) / n;
      vec3 d0{std::cos(t0), std::sin(t0), 0}, d1{std::cos(t1), std::sin(t1), 0};
      vec3 a = centre + d0 * radius, c = centre + d1 * radius;
      vec3 ao = centre + d0 * (radius + thick), co = centre + d1 * (radius + thick);
      vec3 f{0, 0, -half}, k{0, 0, half};
      // The direction halfway between the segment's ends serves as its facing: negated for the
      // inner surface, as it is for the outer one.
      vec3 mid = glm::normalize(d0 + d1);
      b.SetColor(i & 1 ? kRed : Shade(kRed, 0.9f));
      b.AddQuadFacing(a + f, c + f, c + k, a + k, -mid);  // the riding surface, inside
      b.SetColor(Shade(kRed, 0.7f));
      b.AddQuadFacing(ao + f, co + f, co + k, ao + k, mid);
      b.SetColor(kWhite);
      b.AddQuadFacing(a + f, c + f, co + f, ao + f, {0, 0, -1});
      b.AddQuadFacing(a + k, c + k, co + k, ao + k, {0, 0, 1});
      // Rails standing in from both edges.
      for (float z : {-half + 0.05f, half - 0.05f}) {
        // The rails are single quads without thickness, reaching 0.14 in from the riding surface
        // at z -0.95 and 0.95 and facing away from the lane.
        vec3 ri0 = centre + d0 * (radius - 0.14f), ri1 = centre + d1 * (radius - 0.14f);
        b.SetColor(kYellow).AddQuadFacing(a + vec3(0, 0, z), c + vec3(0, 0, z), ri1 + vec3(0, 0, z), ri0 + vec3(0, 0, z), {0, 0, z < 0 ? -1.0f : 1.0f});
      }
    }
    // Feet: A-frames either side standing on the road, clear of the lane.
    for (float s : {-1.0f, 1.0f})
      for (float z : {-half - 0.25f, half + 0.25f}) {
        // The two legs of a frame spread from the loop's side at axle height: at radius 3 from x
        // 3.16 to 3.9 and 2.7, both within the concrete foot, which covers 2.6 to 4.0.
        Strut(b, {s * (radius + thick), radius, z}, {s * (radius + 0.9f), 0.0f, z}, 0.12f, kSteel);
        Strut(b, {s * (radius + thick), radius, z}, {s * (radius - 0.3f), 0.0f, z}, 0.1f, kSteel);
        Box(b, {s * (radius + 0.3f), 0.04f, z}, {1.4f, 0.08f, 0.4f}, kConcrete);
      }
    return b.Build("loop");
  });
}

std::shared_ptr<platform::Mesh> Crate(float size) {
  return Cached("crate " + std::to_string(size), [size] {
    MeshBuilder b;
    Box(b, {0, 0, 0}, vec3(size), kWood);
    float e = size * 0.12f, s = size * 0.5f;
    for (float y : {-s + e * 0.5f, s - e * 0.5f})
      for (float z : {-s, s}) Box(b, {0, y, z}, {size + 0.01f, e, 0.02f}, kWoodDark);
    for (float x : {-s, s})
      for (float z : {-s, s}) Box(b, {x, 0, z}, {0.02f, size, 0.02f}, kWoodDark);
    // The brace is 1.3 sizes long, but turned by 45 degrees it reaches only about 0.49 of the size
    // from the centre, so its corners stay within the face.
    for (float z : {-s - 0.005f, s + 0.005f}) Box(b, {0, 0, z}, {size * 1.3f, e * 0.8f, 0.01f}, kWoodDark, {0, 0, 45});
    return b.Build("crate");
  });
}

std::shared_ptr<platform::Mesh> Plank(float length) {
  return Cached("plank " + std::to_string(length), [length] {
    MeshBuilder b;
    Box(b, {0, 0, 0}, {length, 0.035f, 0.09f}, kWood);
    return b.Build("plank");
  });
}

std::shared_ptr<platform::Mesh> FenceRail(float length) {
  return Cached("fence rail " + std::to_string(length), [length] {
    MeshBuilder b;
    // Pieces are about 0.35 long, with at least three so that a short rail still shows its
    // stripes. A length of 2 gives 5 pieces of 0.4, red at both ends.
    int n = std::max(3, static_cast<int>(length / 0.35f));
    for (int i = 0; i < n; ++i)
      Box(b, {0, 0, -length * 0.5f + length * (i + 0.5f) / n}, {0.05f, 0.14f, length / n}, i & 1 ? kWhite : kRed);
    return b.Build("fence rail");
  });
}

std::shared_ptr<platform::Mesh> FencePost() {
  return Cached("fence post", [] {
    MeshBuilder b;
    Box(b, {0, 0, 0}, {0.08f, 0.56f, 0.08f}, kWhite);
    // The foot's underside is at -0.28, level with the bottom of the centred post, so the origin
    // belongs 0.28 above the ground.
    Box(b, {0, -0.26f, 0}, {0.32f, 0.04f, 0.12f}, kDark);
    return b.Build("fence post");
  });
}

std::shared_ptr<platform::Mesh> StallTable() {
  return Cached("stall table", [] {
    MeshBuilder b;
    // Centred on its own origin: legs, a striped cloth, boxes of fruit.
    Box(b, {0, 0.2f, 0}, {1.0f, 0.06f, 1.3f}, kWood);
    Box(b, {0, 0.05f, -0.66f}, {1.02f, 0.3f, 0.02f}, {0.95f, 0.95f, 0.9f, 1});
    for (float x : {-0.45f, 0.45f})
      for (float z : {-0.58f, 0.58f}) Box(b, {x, -0.06f, z}, {0.05f, 0.46f, 0.05f}, kWoodDark);
    const vec4 fruit[] = {{0.98f, 0.55f, 0.1f, 1}, {0.85f, 0.15f, 0.12f, 1}, {0.55f, 0.78f, 0.25f, 1}, {0.98f, 0.85f, 0.2f, 1}};
    for (int k = 0; k < 4; ++k) {
      // Bit 0 of k picks the side in x and bit 1 the side in z, so the four boxes fill a two by
      // two grid: k 3 lands at 0.25, 0.3.
      float x = -0.25f + (k & 1) * 0.5f, z = -0.3f + (k >> 1) * 0.6f;
      Box(b, {x, 0.3f, z}, {0.42f, 0.14f, 0.5f}, kWoodDark);
      for (int i = 0; i < 6; ++i) {
        // Six fruits form three columns and two rows, each 0.12 from the middle; at height 0.4
        // with radius 0.07 they sink a little into the box, whose top is at 0.37.
        b.SetColor(fruit[k]).Push({x - 0.12f + (i % 3) * 0.12f, 0.4f, z - 0.12f + (i / 3) * 0.24f}).AddSphere(0.07f, 0);
        b.Pop();
      }
    }
    return b.Build("stall table");
  });
}

std::shared_ptr<platform::Mesh> StallAwning() {
  return Cached("stall awning", [] {
    MeshBuilder b;
    // The posts start at y 0, so this model's origin is at ground level, while the table's is
    // above its feet.
    for (float x : {-0.75f, 0.75f}) Box(b, {x, 1.05f, 0.9f}, {0.06f, 2.1f, 0.06f}, kWoodDark);
    // Six stripes 0.25 wide fill x from -0.75 to 0.75 without gaps; the -18 tilt lowers the edge
    // towards -z.
    for (int i = 0; i < 6; ++i)
      Box(b, {-0.75f + 0.25f * i + 0.125f, 2.0f, 0.35f}, {0.25f, 0.04f, 1.4f}, i & 1 ? kWhite : kRed, {-18, 0, 0});
    return b.Build("stall awning");
  });
}

std::shared_ptr<platform::Mesh> Barrel() {
  return Cached("barrel", [] {
    MeshBuilder b;
    // The profile runs from y 0 to 0.44, so moving it down by 0.22 centres the barrel on its
    // origin, about which it can then roll or tumble.
    b.SetColor({0.55f, 0.36f, 0.2f, 1}).Push({0, -0.22f, 0});
    b.AddLathe({{0.0f, 0.0f}, {0.17f, 0.0f}, {0.2f, 0.22f}, {0.17f, 0.44f}, {0.0f, 0.44f}}, 10);
    b.Pop();
    for (float y : {-0.12f, 0.12f}) {
      // At a height of 0.12 from the middle the barrel's radius is about 0.184, so a hoop of 0.198
      // stands out from the wood.
      b.SetColor(kDark).Push({0, y - 0.015f, 0}).AddCylinder(0.198f, 0.03f, 10);
      b.Pop();
    }
    return b.Build("barrel");
  });
}

}  // namespace game::HazardModels
