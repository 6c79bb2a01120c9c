// Bezier path: even sampling, time along the path with end instructions, closest points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/services/bezier_path.h"
#include "support/frame_driver.h"

using namespace platform;
using testing_support::FrameDriver;

namespace {

BezierPath* Hill(GameObject* g) {
  auto* p = g->AddComponent<BezierPath>();
  p->controlPoints = {{0, 0, 0}, {3, 0, 0}, {4, 3, 0}, {7, 3, 0}, {10, 3, 0}, {11, 0, 0}, {14, 0, 0}};
  p->vertexSpacing = 0.25f;
  return p;
}

}  // namespace

TEST(BezierPath, VerticesAreEvenlySpacedAndKeepTheEnds) {
  FrameDriver d;
  GameObject* g = GameObject::Create("Section");
  auto* p = Hill(g);
  const VertexPath& path = p->path();
  ASSERT_GT(path.NumPoints(), 40);
  EXPECT_EQ(path.localPoints.front(), glm::vec3(0, 0, 0));
  EXPECT_EQ(path.localPoints.back(), glm::vec3(14, 0, 0));
  for (int i = 1; i + 1 < path.NumPoints(); ++i)
    EXPECT_NEAR(glm::distance(path.localPoints[i - 1], path.localPoints[i]), 0.25f, 0.005f) << i;
  EXPECT_LE(glm::distance(path.localPoints[path.NumPoints() - 2], path.localPoints.back()), 0.2505f);
  EXPECT_NEAR(path.length, path.cumulativeLengthAtEachVertex.back(), 1e-5f);
  EXPECT_GT(path.length, 14.0f);
  // The samples lie on the curve: the middle anchor is reached.
  float best = 1e9f;
  for (auto& v : path.localPoints) best = std::min(best, glm::distance(v, glm::vec3(7, 3, 0)));
  EXPECT_LT(best, 0.13f);
  // Editing the control points rebuilds the samples.
  p->SetPoint(6, {20, 0, 0});
  EXPECT_EQ(p->path().localPoints.back(), glm::vec3(20, 0, 0));
}

TEST(BezierPath, PointAtTimeInWorldSpaceWithEndInstructions) {
  FrameDriver d;
  GameObject* g = GameObject::Create("Section");
  g->transform().SetPosition({-13, 0, 0});
  auto* p = Hill(g);
  const VertexPath& path = p->path();
  struct Case {
    float t;
    EndOfPathInstruction end;
    glm::vec3 expected;
  };
  glm::vec3 start(-13, 0, 0), finish(1, 0, 0);
  for (const Case& c : {Case{0.0f, EndOfPathInstruction::Stop, start}, Case{1.0f, EndOfPathInstruction::Stop, finish},
                        Case{1.7f, EndOfPathInstruction::Stop, finish}, Case{-0.5f, EndOfPathInstruction::Stop, start},
                        Case{1.0f, EndOfPathInstruction::Loop, start}, Case{2.0f, EndOfPathInstruction::Reverse, start},
                        Case{1.0f, EndOfPathInstruction::Reverse, finish}}) {
    glm::vec3 q = path.GetPointAtTime(c.t, c.end);
    EXPECT_NEAR(glm::distance(q, c.expected), 0.0f, 1e-4f) << c.t << " " << static_cast<int>(c.end);
  }
  // Halfway along the length is the top of the symmetric hill.
  glm::vec3 mid = path.GetPointAtTime(0.5f, EndOfPathInstruction::Stop);
  EXPECT_NEAR(mid.x, -6.0f, 0.01f);
  EXPECT_NEAR(mid.y, 3.0f, 0.01f);
  // Loop wraps, Reverse bounces.
  EXPECT_NEAR(glm::distance(path.GetPointAtTime(1.25f, EndOfPathInstruction::Loop),
                            path.GetPointAtTime(0.25f, EndOfPathInstruction::Stop)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(path.GetPointAtTime(1.25f, EndOfPathInstruction::Reverse),
                            path.GetPointAtTime(0.75f, EndOfPathInstruction::Stop)), 0.0f, 1e-4f);
}

TEST(BezierPath, ClosestPointAndTime) {
  FrameDriver d;
  GameObject* g = GameObject::Create("Section");
  g->transform().SetPosition({100, 0, 0});
  auto* p = Hill(g);
  const VertexPath& path = p->path();
  glm::vec3 q = path.GetClosestPointOnPath({107, 10, 0});
  EXPECT_NEAR(q.x, 107.0f, 0.125f);  // within half a vertex spacing
  EXPECT_NEAR(q.y, 3.0f, 0.01f);
  EXPECT_NEAR(path.GetClosestTimeOnPath({107, 10, 0}), 0.5f, 0.01f);
  EXPECT_NEAR(path.GetClosestTimeOnPath({90, 0, 0}), 0.0f, 1e-6f);
  EXPECT_NEAR(path.GetClosestTimeOnPath({130, -4, 0}), 1.0f, 1e-6f);
  // A point on the path is its own closest point.
  glm::vec3 on = path.GetPointAtTime(0.3f, EndOfPathInstruction::Stop);
  EXPECT_NEAR(glm::distance(path.GetClosestPointOnPath(on), on), 0.0f, 1e-3f);
}

// The search passes over runs of segments that cannot hold the nearest point; it must give
// exactly what a scan of every segment in order gives (the first of equal distances), also
// on a path that comes back over itself and after the owner moves.
TEST(BezierPath, ClosestTimeIsExactlyTheFullScans) {
  FrameDriver d;
  GameObject* g = GameObject::Create("Section");
  auto* p = g->AddComponent<BezierPath>();
  // Out along a hill and back along the same line: every point under the hill has two
  // equally near segments.
  p->controlPoints = {{0, 0, 0}, {3, 0, 0}, {4, 3, 0}, {7, 3, 0}, {10, 3, 0}, {11, 0, 0}, {14, 0, 0},
                      {17, 0, 0}, {20, 0, 0}, {23, 0, 0}, {20, 0, 0}, {17, 0, 0}, {14, 0, 0}};
  p->vertexSpacing = 0.25f;
  auto fullScan = [](const VertexPath& path, glm::vec3 q) {
    float best = INFINITY, bestTime = 0.0f;
    for (int i = 0; i + 1 < path.NumPoints(); ++i) {
      glm::vec3 a = path.GetPoint(i), b = path.GetPoint(i + 1), ab = b - a;
      float l2 = glm::dot(ab, ab);
      float f = l2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
      glm::vec3 c = a + ab * f;
      float d2 = glm::dot(q - c, q - c);
      if (d2 < best) {
        best = d2;
        bestTime = path.times[i] + (path.times[i + 1] - path.times[i]) * f;
      }
    }
    return bestTime;
  };
  struct Placement {
    glm::vec3 position, euler;
  } placements[] = {{{0, 0, 0}, {0, 0, 0}}, {{137.5f, -20, 3}, {0, 0, 30}}, {{-4000, 250, 0}, {0, 180, 0}}};
  for (const auto& at : placements) {
    g->transform().SetPosition(at.position);
    g->transform().SetEulerAngles(at.euler);
    const VertexPath& path = p->path();
    std::vector<glm::vec3> queries = {{-50, 0, 0}, {1e6f, 1e6f, 0}, {0, 0, 40}};
    for (int i = 0; i < path.NumPoints(); i += 3) queries.push_back(path.GetPoint(i));  // on the path
    for (float x = -2.0f; x <= 26.0f; x += 0.37f)
      for (float y : {-3.0f, 0.0f, 0.001f, 1.4f, 3.0f, 8.0f})
        queries.push_back(g->transform().TransformPoint({x, y, 0.5f * std::sin(x)}));
    for (const glm::vec3& q : queries) {
      SCOPED_TRACE(testing::Message() << "at " << at.position.x << ", query " << q.x << " " << q.y << " " << q.z);
      EXPECT_EQ(path.GetClosestTimeOnPath(q), fullScan(path, q));
    }
  }
}

TEST(BezierPath, BadControlPointsAreReported) {
  FrameDriver d;
  LogCapture log;
  GameObject* g = GameObject::Create("Broken");
  auto* p = g->AddComponent<BezierPath>();
  p->controlPoints = {{0, 0, 0}, {1, 0, 0}};
  const VertexPath& path = p->path();
  EXPECT_TRUE(log.Contains("Error - bezier path on Broken"));
  EXPECT_EQ(path.NumPoints(), 1);
  EXPECT_EQ(path.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), glm::vec3(0, 0, 0));
}
