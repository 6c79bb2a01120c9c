#pragma once
// Builds flat-shaded, vertex-coloured meshes: every face gets its own vertices and its own
// normal, which is the low-poly look the game's props have. Faces are wound clockwise as
// seen from the front (the side their normal points to), matching the left-handed world.
//
// Placement conventions of the primitives:
//   Box, Sphere            centred on the origin
//   Cylinder, Cone, Lathe  standing on y = 0 around the y axis, rising along +y
//   Extrude, ExtrudePath   the 2D outline in the x-y plane, extruded along z from
//                          -depth/2 to +depth/2
// `transform` (and the Push/Pop helpers) place parts when several are combined into one mesh.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace platform {

class MeshBuilder {
 public:
  glm::vec4 color{1.0f};
  glm::mat4 transform{1.0f};

  MeshBuilder& SetColor(const glm::vec4& c) {
    color = c;
    return *this;
  }
  // Composes a local placement onto the current transform; Pop restores the previous one.
  MeshBuilder& Push(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                    const glm::vec3& scale = glm::vec3(1.0f));
  MeshBuilder& Pop();

  // Faces. Points are clockwise seen from the front. The *Facing forms take a direction the
  // face should look towards and fix the winding to match it.
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  void AddTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& towards);
  void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
  void AddQuadFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const glm::vec3& towards);
  // A planar polygon (convex or not) given as a ring; faces `towards`.
  void AddPolygon(const std::vector<glm::vec3>& ring, const glm::vec3& towards);
  // Appends another mesh through the current transform, colours multiplied by `color`.
  void AddMesh(const Mesh& mesh);

  void AddBox(const glm::vec3& size);
  void AddCylinder(float radius, float height, int segments = 10);
  void AddFrustum(float bottomRadius, float topRadius, float height, int segments = 10);
  void AddCone(float radius, float height, int segments = 10);
  // Icosphere: 0 subdivisions = 20 faces, 1 = 80, 2 = 320.
  void AddSphere(float radius, int subdivisions = 1);
  // Revolves a profile of (radius, height) points, listed bottom to top, about the y axis.
  // Ends with a non-zero radius are capped, so a profile from the axis to the axis is closed.
  void AddLathe(const std::vector<glm::vec2>& profile, int segments = 12, float startDegrees = 0.0f);
  // A closed 2D outline (either orientation, may be concave, no self-intersections).
  void AddExtrusion(const std::vector<glm::vec2>& outline, float depth);
  // An open 2D path widened into a band of `thickness` and extruded. align 0.5 centres the
  // band on the path; 0 puts the path on the band's left edge (for a path running towards +x,
  // the band hangs below it, as a road's body does under its surface); 1 on its right edge.
  void AddPathExtrusion(const std::vector<glm::vec2>& path, float thickness, float depth, float align = 0.5f);

  bool empty() const { return mesh_.positions.empty(); }
  // Hands over the mesh built so far (bounds computed) and starts afresh.
  std::shared_ptr<Mesh> Build(const std::string& name = "Mesh");

  // One-call primitives in one colour.
  static std::shared_ptr<Mesh> Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 10,
                                        const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 10,
                                    const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> Sphere(float radius, int subdivisions = 1, const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments = 12,
                                     const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> Extrusion(const std::vector<glm::vec2>& outline, float depth,
                                         const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> PathExtrusion(const std::vector<glm::vec2>& path, float thickness, float depth,
                                             float align = 0.5f, const glm::vec4& color = glm::vec4(1.0f));
  // A unit quad in the x-y plane facing -z (towards the default camera), centred.
  static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f), const glm::vec4& color = glm::vec4(1.0f));

  // Ear-clipping triangulation of a simple polygon; returns index triples into `outline`,
  // each wound like the outline. Empty when the outline is degenerate.
  static std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& outline);

 private:
  void Emit(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ua, const glm::vec2& ub,
            const glm::vec2& uc);
  Mesh mesh_;
  std::vector<glm::mat4> stack_;
};

}  // namespace platform
