/*
 * Collects quads and triangles into runs that share a texture, and measures the result. Both quad
 * forms and the triangle form go through Part, which picks the run to extend.
 */
#include "platform/ui/ui_mesh.h"

#include <cmath>

namespace platform {

// Only the last part is checked, so textures A, B, A give three parts and later shapes stay on
// top. Adding a part may invalidate a reference returned earlier.
UiMeshPart& UiMesh::Part(const std::shared_ptr<Texture>& texture) {
  if (parts.empty() || parts.back().texture != texture) {
    parts.push_back({});
    parts.back().texture = texture;
  }
  return parts.back();
}

void UiMesh::AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2 p[4], const glm::vec2 uv[4],
                     const glm::vec4& color) {
  UiMeshPart& part = Part(texture);
  auto base = static_cast<uint32_t>(part.vertices.size());
  for (int i = 0; i < 4; ++i) part.vertices.push_back({p[i], uv[i], color});
  // Indices count from the start of the part: its second quad starts at 4 and adds 4, 5, 6 and 4,
  // 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) part.indices.push_back(base + i);
}

void UiMesh::AddQuad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                     glm::vec2 uvMax, const glm::vec4& color) {
  const glm::vec2 p[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  AddQuad(texture, p, uv, color);
}

void UiMesh::AddTriangle(const std::shared_ptr<Texture>& texture, const UiVertex& a, const UiVertex& b,
                         const UiVertex& c) {
  UiMeshPart& part = Part(texture);
  auto base = static_cast<uint32_t>(part.vertices.size());
  part.vertices.push_back(a);
  part.vertices.push_back(b);
  part.vertices.push_back(c);
  for (uint32_t i : {0u, 1u, 2u}) part.indices.push_back(base + i);
}

size_t UiMesh::vertexCount() const {
  size_t n = 0;
  for (auto& p : parts) n += p.vertices.size();
  return n;
}

size_t UiMesh::triangleCount() const {
  size_t n = 0;
  for (auto& p : parts) n += p.indices.size() / 3;
  return n;
}

float UiMesh::Area() const {
  float area = 0;
  for (auto& p : parts)
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
      glm::vec2 a = p.vertices[p.indices[i]].position, b = p.vertices[p.indices[i + 1]].position,
                c = p.vertices[p.indices[i + 2]].position;
      // The absolute value makes winding irrelevant, and overlapping triangles are counted each
      // time. Corners (0,0), (4,0), (4,3) give 6.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
  return area;
}

}  // namespace platform
