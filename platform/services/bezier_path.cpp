/*
 * Samples a chain of cubic segments into points spaced evenly along the curve and hands them to a
 * VertexPath. path() compares the public fields with copies taken at the last build and rebuilds
 * on a difference, so callers may edit those fields directly. SegmentPoints picks the four points
 * of a segment and Cubic blends them, both for single queries and for the sampling in Rebuild.
 */
#include "platform/services/bezier_path.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

// The weights sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, and at 0 and 1 the result is
// the end point itself.
glm::vec3 Cubic(const glm::vec3 p[4], float t) {
  float u = 1.0f - t;
  return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

}  // namespace

// 4 and 7 points pass, 5 and 6 do not. The size test comes first because size() - 1 wraps around
// on an empty list.
bool BezierPath::valid() const { return controlPoints.size() >= 4 && (controlPoints.size() - 1) % 3 == 0; }

int BezierPath::NumSegments() const {
  if (!valid()) return 0;
  return static_cast<int>((controlPoints.size() - 1) / 3) + (isClosed ? 1 : 0);
}

void BezierPath::SegmentPoints(int s, glm::vec3 out[4]) const {
  size_t n = controlPoints.size();
  // Expects valid control points, which EvaluateLocal and Rebuild check beforehand. With 7 points,
  // open is 2: segment 1 reads points 3 to 6, and 2 or above gives the closing segment.
  int open = static_cast<int>((n - 1) / 3);
  if (s < open) {
    for (int k = 0; k < 4; ++k) out[k] = controlPoints[static_cast<size_t>(3 * s + k)];
    return;
  }
  // The closing segment: last anchor back to the first, controls mirrored from their neighbours.
  const glm::vec3& last = controlPoints[n - 1];
  const glm::vec3& first = controlPoints[0];
  out[0] = last;
  out[1] = last + (last - controlPoints[n - 2]);
  out[2] = first + (first - controlPoints[1]);
  out[3] = first;
}

glm::vec3 BezierPath::EvaluateLocal(int segment, float t) const {
  // Invalid control points give the origin; otherwise a segment or t out of range is clamped to
  // the nearest end.
  if (NumSegments() == 0) return glm::vec3(0.0f);
  glm::vec3 p[4];
  SegmentPoints(std::clamp(segment, 0, NumSegments() - 1), p);
  return Cubic(p, std::clamp(t, 0.0f, 1.0f));
}

void BezierPath::AddSegment(const glm::vec3& anchor) {
  // On an empty list the first call only places the starting anchor; the second one makes a
  // segment.
  if (controlPoints.empty()) {
    controlPoints.push_back(anchor);
    return;
  }
  glm::vec3 last = controlPoints.back();
  if (controlPoints.size() == 1) {
    controlPoints.push_back(last + (anchor - last) / 3.0f);
  } else {
    // Keep the join smooth: the new first control mirrors the previous segment's last one.
    glm::vec3 prevControl = controlPoints[controlPoints.size() - 2];
    glm::vec3 mirrored = last + (last - prevControl);
    // A previous control at (8,0,0) before an anchor at (10,0,0) mirrors to (12,0,0). One lying on
    // the anchor gives no direction, so the straight third is used instead.
    controlPoints.push_back(glm::length(mirrored - last) > 0.0f ? mirrored : last + (anchor - last) / 3.0f);
  }
  controlPoints.push_back(anchor + (last - anchor) / 3.0f);
  controlPoints.push_back(anchor);
}

const VertexPath& BezierPath::path() {
  if (!built_ || controlPoints != builtPoints_ || vertexSpacing != builtSpacing_ || isClosed != builtClosed_) Rebuild();
  return path_;
}

void BezierPath::Rebuild() {
  // Recorded before the validity test, so bad control points are logged once per change and not on
  // every path() call.
  built_ = true;
  builtPoints_ = controlPoints;
  builtSpacing_ = vertexSpacing;
  builtClosed_ = isClosed;
  const Transform* t = gameObject() ? &transform() : nullptr;
  if (!valid()) {
    Debug::LogError("Error - bezier path on " + (gameObject() ? gameObject()->name : std::string("?")) + " has " +
                    std::to_string(controlPoints.size()) + " control points; it needs 3n + 1 (n >= 1)");
    std::vector<glm::vec3> pts;
    if (!controlPoints.empty()) pts.push_back(controlPoints.front());
    path_ = VertexPath(pts, t);
    return;
  }
  // The lower limit keeps a zero or negative spacing from dividing by zero and from looping
  // forever below.
  float spacing = std::max(vertexSpacing, 1e-3f);
  std::vector<glm::vec3> out{controlPoints.front()};
  glm::vec3 prev = out.back();
  // Carried across segments, so the spacing does not start afresh at each anchor.
  float sinceLast = 0.0f;
  for (int s = 0; s < NumSegments(); ++s) {
    glm::vec3 p[4];
    SegmentPoints(s, p);
    // Fine steps along the curve; the control net bounds its length.
    float net = glm::distance(p[0], p[1]) + glm::distance(p[1], p[2]) + glm::distance(p[2], p[3]);
    // A net of 10 units at spacing 0.1 takes about 1000 steps, each no more than roughly a tenth
    // of the spacing on average.
    int steps = std::clamp(static_cast<int>(std::ceil(net / spacing * 10.0f)), 10, 200000);
    for (int k = 1; k <= steps; ++k) {
      glm::vec3 cur = Cubic(p, static_cast<float>(k) / steps);
      float d = glm::distance(prev, cur);
      // Emit every time another `spacing` of curve has been walked.
      while (sinceLast + d >= spacing) {
        // With spacing 0.1, 0.07 already walked and a step of 0.05, need is 0.03: the point lands
        // 60% along the step and 0.02 remains, measured from that point.
        float need = spacing - sinceLast;
        glm::vec3 q = prev + (cur - prev) * (d > 0.0f ? need / d : 0.0f);
        out.push_back(q);
        d -= need;
        prev = q;
        sinceLast = 0.0f;
      }
      sinceLast += d;
      prev = cur;
    }
  }
  glm::vec3 end = isClosed ? controlPoints.front() : controlPoints.back();
  // The last gap may be shorter than the spacing. A sample almost on the end is replaced by it,
  // which avoids a tiny final edge and still ends the path exactly there.
  if (glm::distance(out.back(), end) > spacing * 1e-3f)
    out.push_back(end);
  else
    out.back() = end;
  path_ = VertexPath(std::move(out), t);
}

}  // namespace platform
