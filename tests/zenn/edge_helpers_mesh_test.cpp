#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "zenn/edge_helpers_mesh.h"

using Zenn::EdgeHelpers::Edge;
namespace EH = Zenn::EdgeHelpers;

namespace {
// The outline is a closed walk: each edge ends where the next begins, and the last leads
// back to the first.
void ExpectClosedLoop(const std::vector<Edge>& loop) {
  ASSERT_FALSE(loop.empty());
  for (size_t i = 0; i < loop.size(); ++i) EXPECT_EQ(loop[i].v2, loop[(i + 1) % loop.size()].v1) << "edge " << i;
}
}  // namespace

TEST(EdgeHelpersMesh, SquareOfTwoTrianglesHasFourOutlineEdges) {
  //  3---2
  //  | / |
  //  0---1
  std::vector<int> indices = {0, 1, 2, 0, 2, 3};
  auto edges = EH::GetEdges(indices);
  ASSERT_EQ(edges.size(), 6u);
  EXPECT_EQ(edges[3], (Edge{0, 2, 3}));  // second triangle starts at index 3
  auto boundary = EH::FindBoundary(edges);
  ASSERT_EQ(boundary.size(), 4u);
  for (const Edge& e : boundary) EXPECT_FALSE((e.v1 == 0 && e.v2 == 2) || (e.v1 == 2 && e.v2 == 0));
  ExpectClosedLoop(EH::SortEdges(boundary));
}

TEST(EdgeHelpersMesh, FanAroundACentreLeavesTheRim) {
  // A hexagon fan: centre 0, rim 1..6, triangles listed out of order.
  std::vector<int> indices = {0, 3, 4, 0, 1, 2, 0, 5, 6, 0, 2, 3, 0, 6, 1, 0, 4, 5};
  auto boundary = EH::FindBoundary(EH::GetEdges(indices));
  ASSERT_EQ(boundary.size(), 6u);
  for (const Edge& e : boundary) {
    EXPECT_NE(e.v1, 0);
    EXPECT_NE(e.v2, 0);
  }
  ExpectClosedLoop(EH::SortEdges(boundary));
}

TEST(EdgeHelpersMesh, LeftoverIndicesAreIgnoredWithAWarning) {
  platform::LogCapture log;
  EXPECT_EQ(EH::GetEdges({0, 1, 2, 3}).size(), 3u);
  EXPECT_EQ(log.lines().size(), 1u);
}
