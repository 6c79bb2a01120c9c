/*
 * Shortcuts for moving 2D bodies, averaging collision contacts, and shaping a polygon collider
 * after a mesh. The body setters replace or shift one coordinate and read the other from the body
 * at the time of the call. The mesh conversion is a pipeline: vertices are merged by position,
 * triangles are renumbered and filtered by winding, and the edge helpers then reduce them to an
 * ordered outline that becomes the collider's path.
 */
#include "zenn/edge_helpers_physics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "zenn/edge_helpers_mesh.h"

namespace Zenn::EdgeHelpers {

void SetPosX(platform::Rigidbody2D& rb, float x) { rb.MovePosition({x, rb.position().y}); }
void SetPosY(platform::Rigidbody2D& rb, float y) { rb.MovePosition({rb.position().x, y}); }
void MoveX(platform::Rigidbody2D& rb, float x) { rb.MovePosition(rb.position() + glm::vec2(x, 0)); }
void MoveY(platform::Rigidbody2D& rb, float y) { rb.MovePosition(rb.position() + glm::vec2(0, y)); }
void SetVelocityX(platform::Rigidbody2D& rb, float x) { rb.SetVelocity({x, rb.velocity().y}); }
void SetVelocityY(platform::Rigidbody2D& rb, float y) { rb.SetVelocity({rb.velocity().x, y}); }

glm::vec2 Average(const std::vector<platform::ContactPoint2D>& contacts) {
  // Avoids dividing by a zero count below.
  if (contacts.empty()) return glm::vec2(0);
  glm::vec2 sum(0);
  for (auto& c : contacts) sum += c.point;
  return sum / static_cast<float>(contacts.size());
}

glm::vec2 AverageNormal(const std::vector<platform::ContactPoint2D>& contacts) {
  if (contacts.empty()) return glm::vec2(0);
  glm::vec2 sum(0);
  for (auto& c : contacts) sum += c.normal;
  return sum / static_cast<float>(contacts.size());
}

void MatchMeshFilter(platform::PolygonCollider2D& collider, const platform::MeshRenderer& meshHolder) {
  const std::string& name = collider.gameObject() ? collider.gameObject()->name : std::string("?");
  // Returning here leaves the collider's existing path untouched.
  if (!meshHolder.mesh || meshHolder.mesh->positions.empty()) {
    platform::Debug::LogWarning("MatchMeshFilter - " + name + " has no mesh");
    return;
  }
  const auto& mesh = *meshHolder.mesh;
  // Weld by x-y position (rounded to a micro-unit) so faces share their corners.
  std::map<std::pair<long, long>, int> welded;
  std::vector<glm::vec2> points;
  // Maps each mesh vertex to its index in points, so triangles can be rewritten in terms of shared
  // corners.
  std::vector<int> remap(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    auto key = std::make_pair(std::lround(mesh.positions[i].x * 1e6), std::lround(mesh.positions[i].y * 1e6));
    // emplace inserts only if the key is new. Otherwise it->second is the index given to the first
    // vertex at that position, so the first one's coordinates are kept.
    auto [it, fresh] = welded.emplace(key, static_cast<int>(points.size()));
    if (fresh) points.emplace_back(mesh.positions[i].x, mesh.positions[i].y);
    remap[i] = it->second;
  }
  // Only the faces turned one way count: a solid's back faces cover the same outline with
  // the opposite winding and would cancel it, and side faces are edge-on along z.
  std::vector<int> indices;
  indices.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    int a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
    glm::vec2 ab = points[b] - points[a], ac = points[c] - points[a];
    // The cross product is twice the signed area: (0,0), (1,0), (0,1) gives 1 and is kept, the
    // reverse order gives -1 and is skipped. Triangles collapsed by welding give 0 and are dropped
    // too.
    if (ab.x * ac.y - ab.y * ac.x <= 1e-9f) continue;
    indices.insert(indices.end(), {a, b, c});
  }
  // Neighbours with the same winding run along their shared edge in opposite directions, so it
  // cancels. For a square split into (0,1,2) and (0,2,3), 2-0 and 0-2 vanish and the four sides
  // remain.
  std::vector<Edge> outline = SortEdges(FindBoundary(GetEdges(indices)));
  std::vector<glm::vec2> path;
  for (const Edge& e : outline) {
    // Only the start of each edge is taken, since its end is normally the next edge's start.
    glm::vec2 p = points[e.v1];
    if (std::find(path.begin(), path.end(), p) == path.end()) path.push_back(p);
  }
  collider.SetPath(path);
  platform::Debug::Log("MatchMeshFilter - " + name + " now follows its mesh outline (" +
                       std::to_string(path.size()) + " points)");
}

}  // namespace Zenn::EdgeHelpers
