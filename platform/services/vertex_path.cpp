#include "platform/services/vertex_path.h"

#include <algorithm>
#include <cmath>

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
  if (!times.empty()) times.back() = 1.0f;
}

glm::vec3 VertexPath::ToWorld(const glm::vec3& p) const { return transform_ ? transform_->TransformPoint(p) : p; }

glm::vec3 VertexPath::GetPoint(int index) const {
  if (localPoints.empty()) return ToWorld(glm::vec3(0.0f));
  index = std::clamp(index, 0, NumPoints() - 1);
  return ToWorld(localPoints[static_cast<size_t>(index)]);
}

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

float VertexPath::GetClosestTimeOnPath(const glm::vec3& q) const {
  if (localPoints.size() < 2) return 0.0f;
  float best = INFINITY, bestTime = 0.0f;
  glm::vec3 a = ToWorld(localPoints[0]);
  for (size_t i = 0; i + 1 < localPoints.size(); ++i) {
    glm::vec3 b = ToWorld(localPoints[i + 1]);
    glm::vec3 ab = b - a;
    float l2 = glm::dot(ab, ab);
    float f = l2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 p = a + ab * f;
    float d2 = glm::dot(q - p, q - p);
    if (d2 < best) {
      best = d2;
      bestTime = times[i] + (times[i + 1] - times[i]) * f;
    }
    a = b;
  }
  return bestTime;
}

glm::vec3 VertexPath::GetClosestPointOnPath(const glm::vec3& q) const {
  return GetPointAtTime(GetClosestTimeOnPath(q), EndOfPathInstruction::Stop);
}

}  // namespace platform
