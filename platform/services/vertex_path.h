#pragma once
// A path sampled into vertices an even distance apart (the last step may be shorter), in the
// local space of the object that owns it. Queries take and give world points, through the
// owner's Transform as it is at the time of the query.
//
// The closest-point queries keep the path's world vertices and boxes around runs of them
// until the owner moves; so localPoints is not to be changed in place once queried (a path
// is rebuilt whole, as BezierPath does).
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Transform;

enum class EndOfPathInstruction { Loop, Reverse, Stop };

class VertexPath {
 public:
  VertexPath() = default;
  // localPoints: the sampled vertices; transform: the owner (nullptr: local is world).
  VertexPath(std::vector<glm::vec3> localPoints, const Transform* transform);

  std::vector<glm::vec3> localPoints;
  std::vector<float> cumulativeLengthAtEachVertex;
  std::vector<float> times;  // normalised 0..1 position of each vertex along the path
  float length = 0.0f;

  int NumPoints() const { return static_cast<int>(localPoints.size()); }
  glm::vec3 GetPoint(int index) const;  // world
  // World point at normalised time t (0 start, 1 end); out-of-range t loops, bounces or stops.
  glm::vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::vec3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Nearest point of the path to a world point (3D distance), as a time or a world point.
  float GetClosestTimeOnPath(const glm::vec3& worldPoint) const;
  glm::vec3 GetClosestPointOnPath(const glm::vec3& worldPoint) const;
  float GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const { return GetClosestTimeOnPath(worldPoint) * length; }

  static float ApplyEnd(float t, EndOfPathInstruction end);

 private:
  glm::vec3 ToWorld(const glm::vec3& local) const;
  // Index i and fraction f so that time t lies between vertices i and i + 1.
  void Locate(float t, int& i, float& f) const;
  // The world vertices and the boxes of each run of kRun segments, brought up to date with
  // the owner's placement.
  void RefreshWorld() const;
  const Transform* transform_ = nullptr;

  static constexpr size_t kRun = 8;
  struct Box {
    glm::vec3 lo, hi;
  };
  mutable std::vector<glm::vec3> world_;
  mutable std::vector<Box> boxes_;
  mutable glm::mat4 worldFor_{1.0f};
  mutable const glm::vec3* worldOf_ = nullptr;  // localPoints' storage when world_ was made
  mutable size_t worldSize_ = 0;
  mutable bool worldValid_ = false;
};

}  // namespace platform
