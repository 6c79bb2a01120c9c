/*
 * Turns a camera into a view with frustum planes and builds the sorted draw list for it. Build
 * clears the last pass, drops renderers by layer and bounds, lets the rest append items and
 * dynamic geometry through Collect, then marks the mesh changed and sorts.
 */
#include "platform/render/render_queue.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_component.h"

namespace platform {

CameraView CameraView::From(const Camera& camera) {
  CameraView v;
  v.camera = &camera;
  const Transform& t = camera.transform();
  v.position = t.position();
  glm::quat r = t.rotation();
  v.forward = r * glm::vec3(0, 0, 1);
  v.right = r * glm::vec3(1, 0, 0);
  v.up = r * glm::vec3(0, 1, 0);
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.orthographic = camera.orthographic;
  v.cullingMask = camera.cullingMask;
  const glm::mat4& m = v.viewProjection;
  // glm matrices are indexed column first, so a row is gathered across the four columns.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is inside when each of x, y and z lies between -w and w, so each plane is the last row
  // plus or minus another.
  glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    float l = glm::length(glm::vec3(p[i]));
    // Unit normals make the plane test a true distance, which Visible compares with the box's
    // size.
    v.planes[i] = l > 0 ? p[i] / l : p[i];
  }
  return v;
}

bool CameraView::Visible(const Bounds& b) const {
  for (const glm::vec4& pl : planes) {
    glm::vec3 n(pl);
    // The box's reach along the normal: extents (1, 2, 3) against normal (1, 0, 0) give 1, so a
    // centre 1.5 outside is culled. A box outside no single plane passes, even if it misses the
    // frustum near a corner.
    float r = glm::dot(b.extents, glm::abs(n));
    if (glm::dot(n, b.center) + pl.w < -r) return false;
  }
  return true;
}

void RenderQueue::Clear() {
  items.clear();
  dynamic.positions.clear();
  dynamic.normals.clear();
  dynamic.colors.clear();
  dynamic.uvs.clear();
  dynamic.indices.clear();
  culledCount = 0;
}

void RenderQueue::Build(const CameraView& view) {
  Clear();
  for (RenderComponent* rc : RenderComponent::All()) {
    GameObject* go = rc->gameObject();
    if (!go || !rc->isActiveAndEnabled()) continue;
    // The range test comes first because shifting a 32-bit mask by a negative or larger amount is
    // undefined.
    if (go->layer < 0 || go->layer > 31 || !((view.cullingMask >> go->layer) & 1u)) {
      ++culledCount;
      continue;
    }
    if (!view.Visible(rc->bounds())) {
      ++culledCount;
      continue;
    }
    rc->Collect(*this, view);
  }
  dynamic.MarkChanged();
  Sort();
}

void RenderQueue::Sort() {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Blending needs what lies behind drawn first; opaque items go nearest first, so the depth
    // test can reject hidden pixels.
    if (a.depth != b.depth) return a.transparent ? a.depth > b.depth : a.depth < b.depth;
    return a.serial < b.serial;
  });
}

uint32_t RenderQueue::AddVertex(const glm::vec3& p, const glm::vec4& color, const glm::vec2& uv,
                                const glm::vec3& normal) {
  dynamic.positions.push_back(p);
  dynamic.colors.push_back(color);
  dynamic.uvs.push_back(uv);
  dynamic.normals.push_back(normal);
  return static_cast<uint32_t>(dynamic.positions.size() - 1);
}

void RenderQueue::AddTriangleIndices(uint32_t a, uint32_t b, uint32_t c) {
  dynamic.indices.insert(dynamic.indices.end(), {a, b, c});
}

}  // namespace platform
