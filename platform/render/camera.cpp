/*
 * Keeps a list of live cameras and works out their matrices, pixel rectangles and coordinate
 * conversions. The constructor adds a camera to the list and the destructor removes it; main and
 * allCameras scan that list. Every conversion goes through viewport space, so world to screen is
 * world to viewport to screen, and the way back reverses this. Matrices are computed afresh from
 * the transform and the public fields on each call, so there is no cache to refresh after a
 * change.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {
namespace {
// A function-local static is built on first use, so a camera constructed during static
// initialisation still finds a valid list.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
uint64_t g_nextCameraSerial = 1;
}  // namespace

Camera::Camera() : serial_(g_nextCameraSerial++) { Registry().push_back(this); }

Camera::~Camera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

glm::ivec2 Camera::targetSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  return {std::max(1, Screen::width()), std::max(1, Screen::height())};
}

Rect Camera::pixelRect() const {
  glm::vec2 size(targetSize());
  // Clamp the normalised rect to the target, as a viewport cannot lie outside it.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  // With x 0.75 and width 0.5 on an 800 pixel target, the right edge 1.25 is held at 1, which
  // gives x 600 and width 200.
  return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled transform does not stretch the view and camera distances stay
  // in world units.
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  // Far is kept beyond near because equal planes would divide by zero in the projection.
  float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f);
  if (orthographic) {
    float s = orthographicSize;
    return glm::orthoLH_NO(-s * a, s * a, -s, s, n, f);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), a, std::max(n, 1e-4f), f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  glm::vec4 clip = projectionMatrix() * glm::vec4(c, 1.0f);
  // A point level with the camera has w near 0 in perspective, so a tiny value stands in to avoid
  // dividing by zero. The returned z is the camera-space distance, negative behind the camera.
  float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
  float a = aspect();
  glm::vec3 c;
  if (orthographic) {
    c = {ndc.x * orthographicSize * a, ndc.y * orthographicSize, v.z};
  } else {
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Half the view height at distance z is z * t. For 60 degrees t is about 0.577, so the top
    // edge at z 10 lies 5.77 units up.
    c = {ndc.x * v.z * t * a, ndc.y * v.z * t, v.z};
  }
  return glm::vec3(cameraToWorldMatrix() * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
  glm::vec3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(origin, transform().forward());
  glm::vec3 dir = origin - transform().position();
  // With a near plane at almost zero the origin falls on the camera itself and gives no direction,
  // so forward is used.
  if (glm::length(dir) < 1e-9f) dir = transform().forward();
  return Ray(origin, dir);
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->gameObject() && c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    if (a->depth != b->depth) return a->depth < b->depth;
    // The creation serial settles equal depths, which keeps the drawing order the same from frame
    // to frame.
    return a->serial_ < b->serial_;
  });
  return out;
}

}  // namespace platform
