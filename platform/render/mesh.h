#pragma once
// Triangle geometry kept on the CPU: positions, normals, colours, uvs and indices, with
// optional submeshes (one material each). The GL renderer uploads a copy and uploads again
// whenever version() moves on, so call MarkChanged() after editing the arrays in place.
// Bounds come from the CPU data, so headless runs see the same sizes as windowed ones.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/bounds.h"

namespace platform {

class Mesh {
 public:
  struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
  };

  Mesh();
  std::string name;

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty: computed flat by RecalculateNormals on demand
  std::vector<glm::vec4> colors;   // empty: white
  std::vector<glm::vec2> uvs;      // empty: zero
  std::vector<uint32_t> indices;   // triangles
  // Empty means one submesh over all indices.
  std::vector<SubMesh> submeshes;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  int subMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  SubMesh GetSubMesh(int i) const;

  // Bounds of the positions, kept up to date by MarkChanged.
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Area-weighted vertex normals from the triangles (shared vertices get smooth normals,
  // unshared ones the flat face normal).
  void RecalculateNormals();
  // Bumps the version and refreshes the bounds.
  void MarkChanged();
  void Clear();
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }
  // Empty when the arrays agree with each other; otherwise what is wrong.
  std::string Validate() const;

  // Every triangle's vertices and colours multiplied by a tint (handy for variants).
  void Tint(const glm::vec4& color);

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace platform
