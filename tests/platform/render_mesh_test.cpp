// Meshes and primitives: bounds, closed surfaces with outward faces, triangulation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <tuple>

#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"

using platform::Mesh;
using platform::MeshBuilder;

namespace {

// Signed volume by the divergence theorem: positive when every face points outwards.
double SignedVolume(const Mesh& m) {
  double v = 0;
  // The t + 2 bound makes an empty mesh yield 0 and skips an incomplete last triangle instead of
  // reading past the end.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    // Each triangle forms a tetrahedron with the origin, with volume a·(b×c)/6. On a closed mesh
    // the parts outside the surface cancel, so the origin may lie anywhere.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Closed and consistently wound: welding vertices by position, every directed edge a->b
// has exactly one partner b->a.
std::string OpenEdges(const Mesh& m) {
  // Faces with their own normals repeat corner positions under different indices. Rounding to 1e-4
  // units, so that 0.5 becomes 5000, lets those copies compare equal.
  auto key = [](const glm::vec3& p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using K = decltype(key(glm::vec3()));
  std::map<std::pair<K, K>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      // The modulo closes the triangle: e = 0, 1, 2 gives the directed edges ab, bc and ca.
      K a = key(m.positions[m.indices[t + e]]), b = key(m.positions[m.indices[t + (e + 1) % 3]]);
      edges[{a, b}]++;
    }
  int bad = 0;
  for (auto& [e, n] : edges) {
    auto rev = edges.find({e.second, e.first});
    // A count above one means that two faces run the same way along an edge; a missing reverse
    // means a hole. One missing triangle leaves three unmatched edges.
    if (n != 1 || rev == edges.end() || rev->second != 1) ++bad;
  }
  return bad ? std::to_string(bad) + " unmatched edges" : "";
}

// Stored normals are unit length and agree with the winding of their triangle.
int BadNormals(const Mesh& m) {
  // Counts corners rather than triangles, so one bad triangle can add up to three.
  int bad = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    glm::vec3 face = glm::normalize(glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]));
    // A dot product of 0.999 allows about 2.6 degrees, which demands flat shading: normals
    // averaged across neighbouring faces would fail.
    for (uint32_t i : {a, b, c})
      if (std::abs(glm::length(m.normals[i]) - 1.0f) > 1e-4f || glm::dot(m.normals[i], face) < 0.999f) ++bad;
  }
  return bad;
}

// Shoelace formula. The absolute value makes the winding irrelevant; for kLShape the terms sum to
// 8, giving 4.
float PolygonArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return std::abs(a) * 0.5f;
}

const std::vector<glm::vec2> kLShape = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave, area 4

struct PrimitiveCase {
  const char* name;
  // Called inside the loop, so a failure while building is reported under the case's name.
  std::function<std::shared_ptr<Mesh>()> make;
  // Zero or less skips the comparison, leaving only the check that the volume is positive.
  double volume;     // expected enclosed volume
  double tolerance;  // relative
  glm::vec3 min, max;
};

}  // namespace

TEST(RenderMesh, PrimitivesAreClosedWithOutwardFacesVolumesAndBounds) {
  const float kPi = 3.14159265f;
  // Area of a regular n-gon with corner radius r. For n = 12 and r = 1 it is 0.5 * 12 * sin(30°) =
  // 3, so the cylinder of height 2 encloses 6, less than a true round one.
  auto polyArea = [&](int n, float r) { return 0.5 * n * r * r * std::sin(2 * kPi / n); };
  // The ring segment counts are all multiples of four, so a ring with a corner on one axis has
  // corners on all four and its bounds equal its radius.
  std::vector<PrimitiveCase> cases = {
      {"box", [] { return MeshBuilder::Box({2, 3, 4}); }, 24.0, 1e-4, {-1, -1.5f, -2}, {1, 1.5f, 2}},
      {"cylinder", [] { return MeshBuilder::Cylinder(1.0f, 2.0f, 12); }, polyArea(12, 1) * 2, 1e-4, {-1, 0, -1}, {1, 2, 1}},
      {"cone", [] { return MeshBuilder::Cone(1.0f, 3.0f, 8); }, polyArea(8, 1) * 3 / 3, 1e-4, {-1, 0, -1}, {1, 3, 1}},
      // An icosphere's volume approaches the sphere's from below.
      {"sphere", [] { return MeshBuilder::Sphere(1.0f, 2); }, 4.0 / 3.0 * kPi, 0.04, {-1, -1, -1}, {1, 1, 1}},
      // A lathe from axis to axis: a closed pot shape; bounded by its widest ring.
      {"lathe", [] { return MeshBuilder::Lathe({{0, 0}, {1, 0}, {1.2f, 1}, {0.6f, 2}, {0, 2}}, 16); }, -1, 0,
       {-1.2f, 0, -1.2f}, {1.2f, 2, 1.2f}},
      // A lathe with open ends gets capped.
      {"lathe capped", [] { return MeshBuilder::Lathe({{1, 0}, {1, 1}, {0.5f, 2}}, 12); }, -1, 0, {-1, 0, -1}, {1, 2, 1}},
      {"extrusion concave", [] { return MeshBuilder::Extrusion(kLShape, 2.0f); }, 8.0, 1e-4, {0, 0, -1}, {3, 2, 1}},
      {"extrusion clockwise",
       [] {
         auto rev = kLShape;
         // Reversing the counter-clockwise outline checks that the input winding does not turn the
         // solid inside out.
         std::reverse(rev.begin(), rev.end());
         return MeshBuilder::Extrusion(rev, 1.0f);
       },
       4.0, 1e-4, {0, 0, -0.5f}, {3, 2, 0.5f}},
      // A straight road 10 long, 1 thick, hanging below its path, 4 deep.
      {"path below", [] { return MeshBuilder::PathExtrusion({{0, 0}, {10, 0}}, 1.0f, 4.0f, 0.0f); }, 40.0, 1e-4,
       {0, -1, -2}, {10, 0, 2}},
      {"path bent", [] { return MeshBuilder::PathExtrusion({{0, 0}, {4, 0}, {6, 1}, {10, 1}}, 0.5f, 2.0f); }, -1, 0,
       {0, -0.25f, -1}, {10, 1.25f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Validate(), "");
    ASSERT_GT(m->triangleCount(), 0);
    EXPECT_EQ(OpenEdges(*m), "");
    EXPECT_EQ(BadNormals(*m), 0);
    double vol = SignedVolume(*m);
    EXPECT_GT(vol, 0.0) << "faces point inwards";
    if (c.volume > 0) {
      // The tolerance is relative with a small absolute slack: the box may be off by 24 * 1e-4 +
      // 1e-5 = 0.00241.
      EXPECT_NEAR(vol, c.volume, c.volume * c.tolerance + 1e-5);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m->bounds().min()[i], c.min[i], 1e-3f) << "axis " << i;
      EXPECT_NEAR(m->bounds().max()[i], c.max[i], 1e-3f) << "axis " << i;
    }
  }
}

TEST(RenderMesh, CombinedPartsKeepOutwardFacesEvenWhenMirrored) {
  // The three parts are kept apart in space, because OpenEdges welds by position across the whole
  // mesh and would mix up the edges of parts that touch.
  MeshBuilder b;
  b.SetColor({1, 0, 0, 1});
  b.AddBox({1, 1, 1});
  // The negative x scale reverses triangle winding, so the builder has to turn the faces back to
  // keep them outward.
  b.Push({3, 0, 0}, {0, 45, 30}, {-1, 2, 1});  // rotated, stretched and mirrored
  b.SetColor({0, 1, 0, 1});
  b.AddCone(0.5f, 1.0f, 6);
  b.Pop();
  // Pop restored the transform but not the colour, so the sphere is still added under green.
  b.Push({-3, 0, 0});
  b.AddMesh(*MeshBuilder::Sphere(0.5f, 1, {0, 0, 1, 1}));
  b.Pop();
  auto m = b.Build("Combined");
  EXPECT_EQ(OpenEdges(*m), "");
  EXPECT_EQ(BadNormals(*m), 0);
  // The box accounts for 1 and the cone, doubled by its scale, for about 0.43.
  EXPECT_GT(SignedVolume(*m), 1.0);
  // The sphere went in through AddMesh: its colour multiplied the builder's green.
  bool sawBlueTimesGreen = false;
  // Blue times green is zero in every colour channel. Products of 0 and 1 are exact, so comparing
  // floats with == works.
  for (auto& c : m->colors) sawBlueTimesGreen |= (c == glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(sawBlueTimesGreen);
  EXPECT_NEAR(m->bounds().min().x, -3.5f, 1e-3f);
  EXPECT_TRUE(b.empty());
}

TEST(RenderMesh, TriangulationCoversConcaveOutlinesExactly) {
  std::vector<std::vector<glm::vec2>> outlines = {
      kLShape,
      {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}},                    // a deep notch
      {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}},            // collinear runs
      {{0, 0}, {5, 0}, {5, 1}, {4, 1}, {4, 0.2f}, {1, 0.2f}, {1, 1}, {0, 1}},  // a U
  };
  for (size_t k = 0; k < outlines.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& o = outlines[k];
    auto tris = MeshBuilder::Triangulate(o);
    ASSERT_EQ(tris.size() % 3, 0u);
    // A simple outline of n points splits into n - 2 triangles, and points on a straight run count
    // too: the six-point square with collinear points gives 4.
    EXPECT_EQ(tris.size() / 3, o.size() - 2);
    float sum = 0;
    // Areas are unsigned, so a triangle that overlaps another or lies outside the outline adds to
    // the sum instead of cancelling.
    for (size_t i = 0; i < tris.size(); i += 3) sum += PolygonArea({o[tris[i]], o[tris[i + 1]], o[tris[i + 2]]});
    EXPECT_NEAR(sum, PolygonArea(o), 1e-4f);
  }
  EXPECT_TRUE(MeshBuilder::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());  // no area
}

TEST(RenderMesh, BoundsVersionAndValidation) {
  Mesh m;
  EXPECT_EQ(m.bounds().size(), glm::vec3(0.0f));
  m.positions = {{1, 2, 3}, {-1, 0, 5}, {0, 4, 3}};
  m.indices = {0, 1, 2};
  uint64_t v = m.version();
  m.MarkChanged();
  EXPECT_GT(m.version(), v);
  // The bounds were already read while the mesh was empty, so a value kept from then would show up
  // here.
  EXPECT_EQ(m.bounds().min(), glm::vec3(-1, 0, 3));
  EXPECT_EQ(m.bounds().max(), glm::vec3(1, 4, 5));
  // Normals and colours are still empty here, and that counts as valid.
  EXPECT_EQ(m.Validate(), "");
  m.RecalculateNormals();
  EXPECT_EQ(m.normals.size(), 3u);
  m.indices.push_back(7);
  EXPECT_NE(m.Validate(), "");
  // Repairs the index list first, so that one colour for three positions is the only error left.
  m.indices = {0, 1, 2};
  m.colors = {glm::vec4(1)};
  EXPECT_NE(m.Validate(), "");

  // A transformed box is boxed again, never shrunk.
  platform::Bounds b({0, 0, 0}, {2, 2, 2});
  glm::mat4 rot = glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
  platform::Bounds r = b.Transformed(rot);
  // The half size along x becomes cos 45° + sin 45° = 1.414, while z keeps its 1 because the turn
  // is about z.
  EXPECT_NEAR(r.extents.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(r.extents.z, 1.0f, 1e-4f);
}
