/*
 * Records where an object has been and draws the path as a ribbon turned to the camera. LateUpdate
 * drops old points and adds the current position once it is far enough from the last one. Collect
 * walks the points from newest to oldest, makes a left and right vertex for each one it keeps, and
 * joins neighbouring pairs with two triangles. Width and colour follow a point's age as a share of
 * `time`, not its distance along the ribbon.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_queue.h"

namespace platform {

void TrailRenderer::Clear() { points_.clear(); }

glm::vec3 TrailRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? points_[i].position : glm::vec3(0.0f);
}

// Skips the minVertexDistance test that LateUpdate applies.
void TrailRenderer::AddPosition(const glm::vec3& p) { points_.push_back({p, Time::time()}); }

float TrailRenderer::WidthAt(float t) const {
  if (useWidthCurve) return widthCurve.Evaluate(t) * widthMultiplier;
  // From width 1 to 0, t = 0.25 gives 0.75.
  return startWidth + (endWidth - startWidth) * t;
}

void TrailRenderer::OnEnable() {
  // A trail switched back on starts where the object is now, not with a streak from afar.
  Clear();
}

void TrailRenderer::Expire(float now) {
  // Points are stored in order of birth, so everything before the first live one has expired. With
  // `time` 5, a point born at 2 goes when the clock reaches 7.
  auto firstAlive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
  points_.erase(points_.begin(), firstAlive);
}

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  // Expiry comes before the emitting test so that a trail switched off still fades away.
  Expire(now);
  if (!emitting) return;
  glm::vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
  glm::vec3 head = transform().position();
  Bounds b(head, glm::vec3(0.0f));
  float w = std::max(startWidth, endWidth);
  if (useWidthCurve)
    for (auto& k : widthCurve.keys) w = std::max(w, k.value * widthMultiplier);
  for (const auto& p : points_) b.Encapsulate(p.position);
  b.Expand(w);
  return b;
}

void TrailRenderer::Collect(RenderQueue& queue, const CameraView& view) {
  // The ribbon runs from the live head (when emitting) back through the recorded points.
  std::vector<glm::vec3> pts;
  std::vector<float> ages;
  float now = Time::time();
  if (emitting) {
    pts.push_back(transform().position());
    ages.push_back(0.0f);
  }
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // Coinciding points would give no direction. This is common at the head, where LateUpdate may
    // have just recorded the same position.
    if (!pts.empty() && glm::distance(pts.back(), it->position) < 1e-5f) continue;
    pts.push_back(it->position);
    ages.push_back(now - it->born);
  }
  // A ribbon needs two points, and `time` is a divisor below.
  if (pts.size() < 2 || time <= 0.0f) return;
  uint32_t start = queue.dynamicIndexCount();
  uint32_t prevL = 0, prevR = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    glm::vec3 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
    // Inner points take the direction between both neighbours, which smooths the corners; the two
    // ends have one neighbour to go by.
    if (i > 0 && i + 1 < pts.size()) dir = pts[i + 1] - pts[i - 1];
    glm::vec3 toEye = view.orthographic ? -view.forward : view.position - pts[i];
    glm::vec3 side = glm::cross(dir, toEye);
    float sl = glm::length(side);
    // The cross product vanishes when the path runs straight at the eye, so the camera's up vector
    // stands in.
    side = sl > 1e-9f ? side / sl : view.up;
    float t = std::clamp(ages[i] / time, 0.0f, 1.0f);
    float half = 0.5f * WidthAt(t);
    glm::vec4 c = colorGradient.Evaluate(t);
    uint32_t l = queue.AddVertex(pts[i] + side * half, c, {t, 1.0f}, glm::normalize(toEye));
    uint32_t r = queue.AddVertex(pts[i] - side * half, c, {t, 0.0f}, glm::normalize(toEye));
    if (i > 0) {
      queue.AddTriangleIndices(prevL, l, r);
      queue.AddTriangleIndices(prevL, r, prevR);
    }
    prevL = l;
    prevR = r;
  }
  SubmitDynamicTransparent(queue, view, start);
}

}  // namespace platform
