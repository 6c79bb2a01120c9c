/*
 * Turns parametric shapes into triangles that share no vertices, collecting them in one mesh until
 * Build hands it out. Solids are broken down into quads, polygons or triangles, the facing
 * variants settle the winding, and Emit applies the current transform and colour. Cylinders, cones
 * and frustums go through AddLathe, and path bands through AddExtrusion, which relies on
 * Triangulate for its end faces. Transform and colour are read when a face is added, so set them
 * before the shape; changing them later leaves earlier faces as they are.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "platform/core/transform.h"

namespace platform {
namespace {
constexpr float kPi = 3.14159265358979f;

// Shoelace formula: positive for a counter-clockwise outline with y up, negative for a clockwise
// one. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1.
float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0.0f;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

float Cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Each d tells which side of an edge p lies on. Mixed signs mean outside; zero counts for neither
// sign, so points on the border are inside, and both windings work.
bool PointInTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Drops repeated consecutive points (and a closing point equal to the first).
std::vector<glm::vec2> Clean(const std::vector<glm::vec2>& in, bool closed) {
  std::vector<glm::vec2> out;
  for (const auto& p : in)
    if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
  if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
  return out;
}
}  // namespace

// Multiplying on the right makes the new placement local: a point is scaled, rotated, moved, then
// put through the outer transform. Under an outer scale of 2, pushing position (1,0,0) puts the
// local origin at x = 2.
MeshBuilder& MeshBuilder::Push(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
  stack_.push_back(transform);
  glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Transform::Euler(eulerDegrees));
  transform = transform * glm::scale(local, scale);
  return *this;
}

MeshBuilder& MeshBuilder::Pop() {
  if (!stack_.empty()) {
    transform = stack_.back();
    stack_.pop_back();
  }
  return *this;
}

// All the builder's geometry enters mesh_ here, three new vertices per triangle, which keeps the
// four vertex arrays the same length.
void MeshBuilder::Emit(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0, const glm::vec2& ua,
                       const glm::vec2& ub, const glm::vec2& uc) {
  glm::vec3 a = glm::vec3(transform * glm::vec4(a0, 1.0f));
  glm::vec3 b = glm::vec3(transform * glm::vec4(b0, 1.0f));
  glm::vec3 c = glm::vec3(transform * glm::vec4(c0, 1.0f));
  glm::vec2 tb = ub, tc = uc;
  // A mirroring transform turns the winding inside out; swap back so fronts stay fronts.
  if (glm::determinant(glm::mat3(transform)) < 0.0f) {
    std::swap(b, c);
    std::swap(tb, tc);
  }
  // Taken from the transformed corners, so the normal stays right under uneven scaling without an
  // inverse-transpose matrix. Its length is twice the triangle's area, hence the cutoff below
  // depends on the scale in force.
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-10f) return;  // degenerate (a lathe's tip, a repeated point)
  n /= len;
  uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
  mesh_.positions.insert(mesh_.positions.end(), {a, b, c});
  mesh_.normals.insert(mesh_.normals.end(), {n, n, n});
  mesh_.colors.insert(mesh_.colors.end(), {color, color, color});
  mesh_.uvs.insert(mesh_.uvs.end(), {ua, tb, tc});
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  Emit(a, b, c, {0, 0}, {0.5f, 1}, {1, 0});
}

void MeshBuilder::AddTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                    const glm::vec3& towards) {
  // Judged before the transform, so `towards` is in the same local space as the points. Swapping
  // two corners reverses the winding.
  if (glm::dot(glm::cross(b - a, c - a), towards) < 0.0f) AddTriangle(a, c, b);
  else AddTriangle(a, b, c);
}

void MeshBuilder::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  Emit(a, b, c, {0, 0}, {0, 1}, {1, 1});
  Emit(a, c, d, {0, 0}, {1, 1}, {1, 0});
}

void MeshBuilder::AddQuadFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                                const glm::vec3& towards) {
  // Judge by the diagonal cross product so a quad with one collapsed edge still decides right.
  glm::vec3 n = glm::cross(c - a, d - b);
  // For a unit square the diagonals' cross product has length 2, twice the area. When the order is
  // reversed, each corner keeps the uv that AddQuad would give it.
  if (glm::dot(n, towards) >= 0.0f) {
    AddQuad(a, b, c, d);
  } else {
    Emit(a, d, c, {0, 0}, {1, 0}, {1, 1});
    Emit(a, c, b, {0, 0}, {1, 1}, {0, 1});
  }
}

void MeshBuilder::AddPolygon(const std::vector<glm::vec3>& ring, const glm::vec3& towards) {
  if (ring.size() < 3) return;
  // Project onto the plane across `towards` to triangulate in 2D.
  glm::vec3 n = glm::normalize(towards);
  // u and v span the plane. The helper axis is y unless n is nearly parallel to it, as for a
  // lathe's caps, where the cross product would vanish; then x is used. `towards` must not be
  // zero, as it was normalised above.
  glm::vec3 u = std::abs(n.y) < 0.9f ? glm::normalize(glm::cross(glm::vec3(0, 1, 0), n))
                                     : glm::normalize(glm::cross(glm::vec3(1, 0, 0), n));
  glm::vec3 v = glm::cross(n, u);
  std::vector<glm::vec2> flat;
  flat.reserve(ring.size());
  for (const auto& p : ring) flat.push_back({glm::dot(p, u), glm::dot(p, v)});
  auto tris = Triangulate(flat);
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    AddTriangleFacing(ring[tris[i]], ring[tris[i + 1]], ring[tris[i + 2]], n);
}

void MeshBuilder::AddMesh(const Mesh& m) {
  // The source's normals are ignored, as Emit computes flat ones. Only positions is range-checked,
  // so non-empty colours and uvs must be as long as positions.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
    if (i[0] >= m.positions.size() || i[1] >= m.positions.size() || i[2] >= m.positions.size()) continue;
    // Emit reads the colour member, so it is replaced for one triangle and then restored. The
    // whole triangle takes the colour of its first vertex.
    glm::vec4 saved = color;
    if (!m.colors.empty()) color = saved * m.colors[i[0]];
    glm::vec2 uv[3];
    for (int k = 0; k < 3; ++k) uv[k] = m.uvs.empty() ? glm::vec2(0.0f) : m.uvs[i[k]];
    Emit(m.positions[i[0]], m.positions[i[1]], m.positions[i[2]], uv[0], uv[1], uv[2]);
    color = saved;
  }
}

void MeshBuilder::AddBox(const glm::vec3& size) {
  glm::vec3 h = size * 0.5f;
  glm::vec3 p[8];
  // Bits 0, 1 and 2 of i choose the positive side in x, y and z: p[5] is (+x, -y, +z).
  for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  // Each face: four corners going round, and its outward direction.
  AddQuadFacing(p[0], p[2], p[3], p[1], {0, 0, -1});  // front (towards the viewer)
  AddQuadFacing(p[5], p[7], p[6], p[4], {0, 0, 1});   // back
  AddQuadFacing(p[4], p[6], p[2], p[0], {-1, 0, 0});  // left
  AddQuadFacing(p[1], p[3], p[7], p[5], {1, 0, 0});   // right
  AddQuadFacing(p[2], p[6], p[7], p[3], {0, 1, 0});   // top
  AddQuadFacing(p[4], p[0], p[1], p[5], {0, -1, 0});  // bottom
}

void MeshBuilder::AddCylinder(float radius, float height, int segments) {
  AddLathe({{radius, 0.0f}, {radius, height}}, segments);
}

void MeshBuilder::AddFrustum(float bottomRadius, float topRadius, float height, int segments) {
  AddLathe({{bottomRadius, 0.0f}, {topRadius, height}}, segments);
}

// The top point has radius zero, so AddLathe caps only the base and each side quad collapses to a
// single triangle.
void MeshBuilder::AddCone(float radius, float height, int segments) {
  AddLathe({{radius, 0.0f}, {0.0f, height}}, segments);
}

void MeshBuilder::AddSphere(float radius, int subdivisions) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : v) p = glm::normalize(p);
  std::vector<std::array<uint32_t, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each round multiplies the faces by four, so the limit of 4 means at most 20 * 256 = 5120.
  subdivisions = std::clamp(subdivisions, 0, 4);
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      // Sorting the pair gives both triangles on an edge the same key, even when they walk it in
      // opposite directions, so its midpoint is stored once.
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      uint32_t idx = static_cast<uint32_t>(v.size() - 1);
      mid[key] = idx;
      return idx;
    };
    std::vector<std::array<uint32_t, 3>> next;
    for (auto& tri : f) {
      uint32_t a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), c = midpoint(tri[2], tri[0]);
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    f = std::move(next);
  }
  for (auto& tri : f) {
    glm::vec3 a = v[tri[0]] * radius, b = v[tri[1]] * radius, c = v[tri[2]] * radius;
    // The sum of the corners points away from the centre, which settles the winding whatever the
    // order in the table.
    AddTriangleFacing(a, b, c, a + b + c);
  }
}

void MeshBuilder::AddLathe(const std::vector<glm::vec2>& profileIn, int segments, float startDegrees) {
  std::vector<glm::vec2> profile = Clean(profileIn, false);
  if (profile.size() < 2) return;
  segments = std::max(3, segments);
  float start = startDegrees * kPi / 180.0f;
  auto at = [&](const glm::vec2& p, int k) {
    // The modulo makes the last column reuse the first one's exact coordinates, so rounding leaves
    // no crack at the seam.
    float a = start + 2.0f * kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
    return glm::vec3(p.x * std::cos(a), p.y, p.x * std::sin(a));
  };
  for (size_t j = 0; j + 1 < profile.size(); ++j) {
    glm::vec2 p0 = profile[j], p1 = profile[j + 1];
    glm::vec2 tng = p1 - p0;
    // A cylinder side (r,0) to (r,h) has tangent (0,h), giving (h,0), straight out. A cone side
    // (r,0) to (0,h) gives (h,r), out and up.
    glm::vec2 n2(tng.y, -tng.x);  // outward in the profile plane for a bottom-to-top profile
    for (int k = 0; k < segments; ++k) {
      float am = start + 2.0f * kPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(segments);
      glm::vec3 towards(n2.x * std::cos(am), n2.y, n2.x * std::sin(am));
      AddQuadFacing(at(p0, k), at(p0, k + 1), at(p1, k + 1), at(p1, k), towards);
    }
  }
  auto cap = [&](const glm::vec2& p, float dir) {
    if (p.x <= 1e-6f) return;
    std::vector<glm::vec3> ring;
    for (int k = 0; k < segments; ++k) ring.push_back(at(p, k));
    AddPolygon(ring, {0, dir, 0});
  };
  cap(profile.front(), -1.0f);
  cap(profile.back(), 1.0f);
}

void MeshBuilder::AddExtrusion(const std::vector<glm::vec2>& outlineIn, float depth) {
  std::vector<glm::vec2> outline = Clean(outlineIn, true);
  if (outline.size() < 3) return;
  float area = SignedArea(outline);
  if (std::abs(area) < 1e-9f) return;
  float zf = -depth * 0.5f, zb = depth * 0.5f;
  auto tris = Triangulate(outline);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
    AddTriangleFacing({a, zf}, {b, zf}, {c, zf}, {0, 0, -1});
    AddTriangleFacing({a, zb}, {b, zb}, {c, zb}, {0, 0, 1});
  }
  // An edge turned to its right points outward on a counter-clockwise outline; the sign flips it
  // for a clockwise one. A counter-clockwise square's bottom edge (1,0) gives (0,-1), downwards.
  float orient = area > 0 ? 1.0f : -1.0f;
  for (size_t i = 0, n = outline.size(); i < n; ++i) {
    glm::vec2 p0 = outline[i], p1 = outline[(i + 1) % n];
    glm::vec2 d = p1 - p0;
    glm::vec3 out(d.y * orient, -d.x * orient, 0.0f);
    AddQuadFacing({p0, zf}, {p1, zf}, {p1, zb}, {p0, zb}, out);
  }
}

void MeshBuilder::AddPathExtrusion(const std::vector<glm::vec2>& pathIn, float thickness, float depth, float align) {
  std::vector<glm::vec2> path = Clean(pathIn, false);
  if (path.size() < 2 || thickness <= 0.0f) return;
  align = std::clamp(align, 0.0f, 1.0f);
  float leftOff = align * thickness, rightOff = (1.0f - align) * thickness;
  size_t n = path.size();
  std::vector<glm::vec2> left(n), right(n);
  auto segNormal = [&](size_t i) {  // left of travel from path[i] to path[i+1]
    // Clean has removed consecutive points that coincide, so this never normalises a zero vector.
    glm::vec2 t = glm::normalize(path[i + 1] - path[i]);
    return glm::vec2(-t.y, t.x);
  };
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 nrm;
    if (i == 0) nrm = segNormal(0);
    else if (i == n - 1) nrm = segNormal(n - 2);
    else {
      glm::vec2 a = segNormal(i - 1), b = segNormal(i);
      glm::vec2 m = a + b;
      float ml = glm::length(m);
      // Mitre joint, limited so a sharp bend cannot throw a point far away.
      if (ml < 1e-4f) nrm = a;
      else {
        m /= ml;
        // The dot product is the cosine of half the turn. A 90 degree bend gives 0.707 and
        // stretches the offset by 1.414, keeping the band's width; the floor of 0.5 caps the
        // stretch at 2, reached at a turn of 120 degrees.
        float c = std::max(glm::dot(m, a), 0.5f);
        nrm = m / c;
      }
    }
    left[i] = path[i] + nrm * leftOff;
    right[i] = path[i] - nrm * rightOff;
  }
  std::vector<glm::vec2> outline = left;
  outline.insert(outline.end(), right.rbegin(), right.rend());
  AddExtrusion(outline, depth);
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) {
  auto m = std::make_shared<Mesh>(std::move(mesh_));
  m->name = name;
  m->MarkChanged();
  // The mesh handed out took its id along, so a new Mesh is needed for the next build to get its
  // own. Colour, transform and the Push stack carry over.
  mesh_ = Mesh();
  return m;
}

// Cuts off one convex corner at a time, provided no other remaining corner lies in its triangle,
// until three are left. A counter-clockwise square 0 1 2 3 gives 3 0 1, then 1 2 3.
std::vector<uint32_t> MeshBuilder::Triangulate(const std::vector<glm::vec2>& outline) {
  std::vector<uint32_t> out;
  size_t n = outline.size();
  if (n < 3) return out;
  float area = SignedArea(outline);
  if (std::abs(area) < 1e-12f) return out;
  float orient = area > 0 ? 1.0f : -1.0f;
  std::vector<uint32_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  // Every pass removes one corner, by clipping or by dropping, so n - 3 passes are enough and the
  // guard is only a backstop.
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
      const glm::vec2 &a = outline[idx[ip]], &b = outline[idx[i]], &c = outline[idx[in]];
      if (Cross2(b - a, c - b) * orient <= 1e-12f) continue;  // reflex or flat corner
      bool inside = false;
      for (size_t k = 0; k < idx.size() && !inside; ++k) {
        if (k == ip || k == i || k == in) continue;
        const glm::vec2& p = outline[idx[k]];
        // A corner at the same position as one of the ear's own would count as inside, since
        // borders do, and block the ear.
        if (p == a || p == b || p == c) continue;
        inside = PointInTriangle(p, a, b, c);
      }
      if (inside) continue;
      out.insert(out.end(), {idx[ip], idx[i], idx[in]});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Numerically stuck (nearly collinear run): drop the flattest corner and go on.
      size_t best = 0;
      float bestArea = 1e30f;
      for (size_t i = 0; i < idx.size(); ++i) {
        size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
        float a2 = std::abs(Cross2(outline[idx[i]] - outline[idx[ip]], outline[idx[in]] - outline[idx[i]]));
        if (a2 < bestArea) bestArea = a2, best = i;
      }
      idx.erase(idx.begin() + static_cast<long>(best));
    }
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

namespace {
// Uses a fresh builder per call, so the transform is the identity and no earlier geometry is mixed
// in.
std::shared_ptr<Mesh> One(const glm::vec4& color, const std::string& name, const std::function<void(MeshBuilder&)>& f) {
  MeshBuilder b;
  b.color = color;
  f(b);
  return b.Build(name);
}
}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const glm::vec3& size, const glm::vec4& c) {
  return One(c, "Box", [&](MeshBuilder& b) { b.AddBox(size); });
}
std::shared_ptr<Mesh> MeshBuilder::Cylinder(float r, float h, int s, const glm::vec4& c) {
  return One(c, "Cylinder", [&](MeshBuilder& b) { b.AddCylinder(r, h, s); });
}
std::shared_ptr<Mesh> MeshBuilder::Cone(float r, float h, int s, const glm::vec4& c) {
  return One(c, "Cone", [&](MeshBuilder& b) { b.AddCone(r, h, s); });
}
std::shared_ptr<Mesh> MeshBuilder::Sphere(float r, int sub, const glm::vec4& c) {
  return One(c, "Sphere", [&](MeshBuilder& b) { b.AddSphere(r, sub); });
}
std::shared_ptr<Mesh> MeshBuilder::Lathe(const std::vector<glm::vec2>& p, int s, const glm::vec4& c) {
  return One(c, "Lathe", [&](MeshBuilder& b) { b.AddLathe(p, s); });
}
std::shared_ptr<Mesh> MeshBuilder::Extrusion(const std::vector<glm::vec2>& o, float d, const glm::vec4& c) {
  return One(c, "Extrusion", [&](MeshBuilder& b) { b.AddExtrusion(o, d); });
}
std::shared_ptr<Mesh> MeshBuilder::PathExtrusion(const std::vector<glm::vec2>& p, float t, float d, float a,
                                                 const glm::vec4& c) {
  return One(c, "PathExtrusion", [&](MeshBuilder& b) { b.AddPathExtrusion(p, t, d, a); });
}
std::shared_ptr<Mesh> MeshBuilder::Quad(const glm::vec2& size, const glm::vec4& c) {
  MeshBuilder b;
  b.color = c;
  glm::vec2 h = size * 0.5f;
  // Bottom left, top left, top right is clockwise for a viewer on the -z side, so with positive
  // sizes the normal points to -z.
  b.Emit({-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {0, 0}, {0, 1}, {1, 1});
  b.Emit({-h.x, -h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {0, 0}, {1, 1}, {1, 0});
  return b.Build("Quad");
}

}  // namespace platform
