/*
 * Measures a polyline once, then answers point, direction and nearest-point queries on it. The
 * constructor turns running lengths into times; the time queries bring t into range with ApplyEnd,
 * find its segment with Locate and work from that segment's two vertices. Nearest-point queries go
 * the other way, from a world point to a time, over vertices and boxes that RefreshWorld caches.
 * Those const queries write the cache, so two threads must not run them on one path at once.
 */
#include "platform/services/vertex_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/transform.h"

namespace platform {

VertexPath::VertexPath(std::vector<glm::vec3> points, const Transform* transform)
    : localPoints(std::move(points)), transform_(transform) {
  cumulativeLengthAtEachVertex.resize(localPoints.size(), 0.0f);
  for (size_t i = 1; i < localPoints.size(); ++i)
    cumulativeLengthAtEachVertex[i] = cumulativeLengthAtEachVertex[i - 1] + glm::distance(localPoints[i - 1], localPoints[i]);
  length = localPoints.empty() ? 0.0f : cumulativeLengthAtEachVertex.back();
  times.resize(localPoints.size(), 0.0f);
  for (size_t i = 0; i < localPoints.size(); ++i)
    times[i] = length > 0.0f ? cumulativeLengthAtEachVertex[i] / length : 0.0f;
  // Matters when all vertices coincide: the length is 0 and the loop above leaves zeros, yet the
  // times must still end at 1.
  if (!times.empty()) times.back() = 1.0f;
}

glm::vec3 VertexPath::ToWorld(const glm::vec3& p) const { return transform_ ? transform_->TransformPoint(p) : p; }

glm::vec3 VertexPath::GetPoint(int index) const {
  if (localPoints.empty()) return ToWorld(glm::vec3(0.0f));
  index = std::clamp(index, 0, NumPoints() - 1);
  return ToWorld(localPoints[static_cast<size_t>(index)]);
}

// Maps t into 0..1. Loop sends -0.25 to 0.75 and exactly 1 to 0, so the end of the path reads as
// its start; Reverse sends 1.25 to 0.75 on the way back. A NaN or infinite t becomes 0.
float VertexPath::ApplyEnd(float t, EndOfPathInstruction end) {
  if (!std::isfinite(t)) return 0.0f;
  switch (end) {
    case EndOfPathInstruction::Loop:
      t -= std::floor(t);
      return t;
    case EndOfPathInstruction::Reverse: {
      t = std::fmod(std::abs(t), 2.0f);
      return t > 1.0f ? 2.0f - t : t;
    }
    default:
      return std::clamp(t, 0.0f, 1.0f);
  }
}

void VertexPath::Locate(float t, int& i, float& f) const {
  i = 0;
  f = 0.0f;
  if (localPoints.size() < 2) return;
  // Finds the first vertex later than t. With times 0, 0.5, 1, t = 0.75 gives hi = 2, hence i = 1
  // and f = 0.5; at t = 1 nothing is later, and the clamp falls back to the last segment with f =
  // 1.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  int hi = static_cast<int>(it - times.begin());
  hi = std::clamp(hi, 1, NumPoints() - 1);
  i = hi - 1;
  float span = times[hi] - times[i];
  f = span > 0.0f ? std::clamp((t - times[i]) / span, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
  if (localPoints.empty()) return ToWorld(glm::vec3(0.0f));
  int i;
  float f;
  Locate(ApplyEnd(t, end), i, f);
  if (localPoints.size() < 2) return ToWorld(localPoints[0]);
  return ToWorld(glm::mix(localPoints[i], localPoints[i + 1], f));
}

glm::vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  // The length is measured in local space, so the distance is in local units, whatever scale the
  // owner has.
  return GetPointAtTime(length > 0.0f ? distance / length : 0.0f, end);
}

glm::vec3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
  if (localPoints.size() < 2) return glm::vec3(1.0f, 0.0f, 0.0f);
  int i;
  float f;
  Locate(ApplyEnd(t, end), i, f);
  glm::vec3 d = ToWorld(localPoints[i + 1]) - ToWorld(localPoints[i]);
  float l = glm::length(d);
  return l > 0.0f ? d / l : glm::vec3(1.0f, 0.0f, 0.0f);
}

void VertexPath::RefreshWorld() const {
  glm::mat4 m = transform_ ? transform_->localToWorldMatrix() : glm::mat4(1.0f);
  // The matrix is compared byte by byte; the storage pointer and size also force a rebuild when
  // the vertices were replaced or this object is a copy.
  if (worldValid_ && worldOf_ == localPoints.data() && worldSize_ == localPoints.size() &&
      std::memcmp(&m, &worldFor_, sizeof m) == 0)
    return;
  world_.resize(localPoints.size());
  for (size_t i = 0; i < localPoints.size(); ++i) world_[i] = ToWorld(localPoints[i]);
  boxes_.clear();
  // Neighbouring runs share a vertex so no segment falls between boxes: 20 vertices give runs 0-8,
  // 8-16 and 16-19.
  for (size_t first = 0; first + 1 < world_.size(); first += kRun) {
    size_t last = std::min(first + kRun, world_.size() - 1);  // the run's last vertex
    Box b{world_[first], world_[first]};
    for (size_t i = first + 1; i <= last; ++i) {
      b.lo = glm::min(b.lo, world_[i]);
      b.hi = glm::max(b.hi, world_[i]);
    }
    // Widened by far more than the rounding of a point computed on one of its segments.
    float size = std::max({std::abs(b.lo.x), std::abs(b.lo.y), std::abs(b.lo.z), std::abs(b.hi.x),
                           std::abs(b.hi.y), std::abs(b.hi.z)});
    glm::vec3 margin(1e-5f * (size + 1.0f));
    boxes_.push_back({b.lo - margin, b.hi + margin});
  }
  worldFor_ = m;
  worldOf_ = localPoints.data();
  worldSize_ = localPoints.size();
  worldValid_ = true;
}

float VertexPath::GetClosestTimeOnPath(const glm::vec3& q) const {
  if (localPoints.size() < 2) return 0.0f;
  RefreshWorld();
  // Squared distance from q to segment i's nearest point and that point's fraction along it.
  auto toSegment = [&](size_t i, float& f) {
    glm::vec3 a = world_[i], b = world_[i + 1];
    glm::vec3 ab = b - a;
    float l2 = glm::dot(ab, ab);
    f = l2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 p = a + ab * f;
    return glm::dot(q - p, q - p);
  };
  auto toBox = [&](const Box& b) {
    // Per axis at most one difference is positive, and inside the box none is, so the distance
    // there is 0.
    glm::vec3 d = glm::max(glm::max(b.lo - q, q - b.hi), glm::vec3(0.0f));
    return glm::dot(d, d);
  };
  const size_t segments = localPoints.size() - 1;
  // A bound on the nearest distance from the run whose box is nearest; a run whose box is
  // farther than that cannot hold the nearest point. The bound is left a little slack for
  // rounding: a run is passed over only when every one of its segments is certainly
  // farther, so the answer is the one a full scan in order gives (the first of equals).
  float bound = INFINITY;
  size_t nearestRun = 0;
  float nearestBox = INFINITY;
  for (size_t r = 0; r < boxes_.size(); ++r) {
    float d = toBox(boxes_[r]);
    if (d < nearestBox) {
      nearestBox = d;
      nearestRun = r;
    }
  }
  for (size_t i = nearestRun * kRun; i < std::min(segments, (nearestRun + 1) * kRun); ++i) {
    float f;
    bound = std::min(bound, toSegment(i, f));
  }
  float best = INFINITY, bestTime = 0.0f;
  for (size_t r = 0; r < boxes_.size(); ++r) {
    if (toBox(boxes_[r]) * (1.0f - 1e-5f) > bound) continue;
    for (size_t i = r * kRun; i < std::min(segments, (r + 1) * kRun); ++i) {
      float f;
      float d2 = toSegment(i, f);
      if (d2 < best) {
        best = d2;
        bestTime = times[i] + (times[i + 1] - times[i]) * f;
      }
    }
  }
  return bestTime;
}

glm::vec3 VertexPath::GetClosestPointOnPath(const glm::vec3& q) const {
  // Stop, because Loop would turn a time of 1 into 0 and return the start.
  return GetPointAtTime(GetClosestTimeOnPath(q), EndOfPathInstruction::Stop);
}

}  // namespace platform
