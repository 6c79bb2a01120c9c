#pragma once
// A bezier path on a scene object, in its local space: cubic segments given as control
// points anchor, control, control, anchor, control, control, anchor, ... (3n + 1 points for
// n segments). path() is the evenly sampled vertex path, rebuilt whenever the control points,
// the spacing or the closed flag change. Level sections trace their road with one of these.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/vertex_path.h"

namespace platform {

class BezierPath : public Component {
 public:
  // A straight ten-unit segment along +x until set.
  std::vector<glm::vec3> controlPoints{{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}};
  bool isClosed = false;     // joins the last anchor back to the first with one more segment
  float vertexSpacing = 0.1f;  // world units between sampled vertices (local units, unscaled)

  const VertexPath& path();

  int NumSegments() const;
  int NumAnchors() const { return NumSegments() + (isClosed ? 0 : 1); }
  glm::vec3 GetPoint(int i) const { return controlPoints.at(static_cast<size_t>(i)); }
  void SetPoint(int i, const glm::vec3& p) { controlPoints.at(static_cast<size_t>(i)) = p; }
  // Appends a segment to anchor, with controls a third of the way along.
  void AddSegment(const glm::vec3& anchor);
  // Point of segment s at parameter t (0..1), local space.
  glm::vec3 EvaluateLocal(int segment, float t) const;
  // The control points of segment s (4 points; the closing segment wraps).
  void SegmentPoints(int segment, glm::vec3 out[4]) const;
  // Whether the control points form whole segments (3n + 1 points, n >= 1).
  bool valid() const;

 private:
  void Rebuild();
  VertexPath path_;
  std::vector<glm::vec3> builtPoints_;
  float builtSpacing_ = -1.0f;
  bool builtClosed_ = false;
  bool built_ = false;
};

}  // namespace platform
