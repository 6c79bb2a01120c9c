#pragma once
// The outline of a flat triangle mesh: its directed edges, the ones that no neighbouring
// triangle shares, and those put in walking order.
//
// Not yet:
//   MatchMeshFilter(polygonCollider2D, meshFilter) - needs platform/physics PolygonCollider2D
//     and the platform/render mesh holder
#include <vector>

namespace Zenn::EdgeHelpers {

struct Edge {
  int v1 = 0;             // from this vertex index...
  int v2 = 0;             // ...to this one
  int triangleIndex = 0;  // position in the index array of the triangle's first index
  bool operator==(const Edge&) const = default;
};

// (a,b), (b,c), (c,a) for each triangle (a, b, c). Indices left over after the last whole
// triangle are logged and ignored.
std::vector<Edge> GetEdges(const std::vector<int>& aIndices);
// The edges without a twin running the other way (pairs removed scanning from the end).
std::vector<Edge> FindBoundary(const std::vector<Edge>& aEdges);
// A reordered copy in which each edge's v2 is, where possible, the next edge's v1.
std::vector<Edge> SortEdges(const std::vector<Edge>& aEdges);

}  // namespace Zenn::EdgeHelpers
