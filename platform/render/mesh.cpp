/*
 * Keeps the derived state of a mesh in step with its public arrays: the bounding box, the normals
 * and the version counter. A default-constructed mesh takes the next id from a shared atomic
 * counter. Callers edit the arrays directly, so MarkChanged has to follow such an edit;
 * RecalculateBounds alone leaves the version where it was.
 */
#include "platform/render/mesh.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

// Copies and moves keep the source's id, since only this constructor draws a new one.
Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::SubMesh Mesh::GetSubMesh(int i) const {
  // An index out of range yields the whole index range, as does a mesh without submeshes.
  if (submeshes.empty() || i < 0 || i >= static_cast<int>(submeshes.size()))
    return {0, static_cast<uint32_t>(indices.size())};
  return submeshes[i];
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = Bounds();
    return;
  }
  glm::vec3 mn = positions[0], mx = positions[0];
  for (const auto& p : positions) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Left-handed, clockwise front faces seen from the viewer: the normal is (b-a)x(c-a).
    glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // n is not normalised yet: its length is twice the triangle's area, so larger triangles weigh
    // more.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    float l = glm::length(n);
    // Unused vertices and normals that cancel out fall back to straight up, avoiding a division by
    // zero.
    n = l > 1e-12f ? n / l : glm::vec3(0, 1, 0);
  }
  ++version_;
}

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  submeshes.clear();
  MarkChanged();
}

std::string Mesh::Validate() const {
  size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return "normals count differs from positions";
  if (!colors.empty() && colors.size() != n) return "colours count differs from positions";
  if (!uvs.empty() && uvs.size() != n) return "uvs count differs from positions";
  if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
  for (uint32_t i : indices)
    if (i >= n) return "index " + std::to_string(i) + " out of range";
  for (const auto& s : submeshes)
    if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size()) return "submesh out of range";
  return {};
}

void Mesh::Tint(const glm::vec4& color) {
  // Empty stands for white, so the array must be filled before multiplying.
  if (colors.empty()) colors.assign(positions.size(), glm::vec4(1.0f));
  for (auto& c : colors) c *= color;
  ++version_;
}

}  // namespace platform
