/*
 * Finds the outline of a triangle mesh: GetEdges lists the directed edges, FindBoundary drops
 * those shared by two triangles, and SortEdges chains the rest end to end.
 */
#include "zenn/edge_helpers_mesh.h"

#include <string>
#include <utility>

#include "platform/core/debug.h"

namespace Zenn::EdgeHelpers {

std::vector<Edge> GetEdges(const std::vector<int>& aIndices) {
  std::vector<Edge> edges;
  size_t whole = aIndices.size() / 3 * 3;
  if (whole != aIndices.size())
    platform::Debug::LogWarning("GetEdges - " + std::to_string(aIndices.size() - whole) +
                                " indices after the last whole triangle were ignored");
  edges.reserve(whole);
  for (size_t i = 0; i < whole; i += 3) {
    int a = aIndices[i], b = aIndices[i + 1], c = aIndices[i + 2];
    int t = static_cast<int>(i);
    edges.push_back({a, b, t});
    edges.push_back({b, c, t});
    edges.push_back({c, a, t});
  }
  return edges;
}

std::vector<Edge> FindBoundary(const std::vector<Edge>& aEdges) {
  std::vector<Edge> result = aEdges;
  // From the end: an edge whose reverse appears earlier is an inner edge; drop both.
  for (int i = static_cast<int>(result.size()) - 1; i > 0; --i) {
    for (int n = i - 1; n >= 0; --n) {
      // Neighbours with the same winding walk a shared edge in opposite directions: triangles
      // 0,1,2 and 2,1,3 give 1-2 and 2-1, which cancel.
      if (result[i].v1 == result[n].v2 && result[i].v2 == result[n].v1) {
        // The higher index goes first so that n stays valid.
        result.erase(result.begin() + i);
        result.erase(result.begin() + n);
        --i;  // the removal of n shifted the element now before i
        break;
      }
    }
  }
  return result;
}

std::vector<Edge> SortEdges(const std::vector<Edge>& aEdges) {
  std::vector<Edge> result = aEdges;
  // An edge without a successor leaves the next one in place to start a new chain. Writing i + 2
  // avoids unsigned wrap on short lists.
  for (size_t i = 0; i + 2 < result.size(); ++i) {
    for (size_t n = i + 1; n < result.size(); ++n) {
      if (result[i].v2 == result[n].v1) {
        std::swap(result[i + 1], result[n]);
        break;
      }
    }
  }
  return result;
}

}  // namespace Zenn::EdgeHelpers
