/*
 * Answers pointer and view questions through one cached camera. Each query fetches it through
 * NeedCamera, which logs when there is none, and the query then returns zero or false. Pointer
 * queries convert the mouse position with the camera's own functions, while the on-screen and
 * distance tests compare a point with the world x and y edges from ViewEdges.
 */
#include "zenn/camera_finder.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"

namespace Zenn {

using platform::Camera;

platform::Ref<Camera> CameraFinder::currentCamera;

namespace {

Camera* NeedCamera(const char* what) {
  Camera* c = CameraFinder::GetCamera();
  if (!c) platform::Debug::LogError(std::string("Error - CameraFinder - no main camera for ") + what);
  return c;
}

glm::vec3 Mouse() {
  glm::vec2 m = platform::Input::mousePosition();
  return {m.x, m.y, 0.0f};
}

struct Edges {
  float left, right, bottom, top;
};

// The view's edges in world x and y, from the viewport corners.
Edges ViewEdges(const Camera& c) {
  // Two opposite corners are enough because the view is treated as an upright rectangle in x and
  // y.
  glm::vec3 bl = c.ViewportToWorldPoint({0.0f, 0.0f, c.nearClipPlane});
  glm::vec3 tr = c.ViewportToWorldPoint({1.0f, 1.0f, c.nearClipPlane});
  return {bl.x, tr.x, bl.y, tr.y};
}

}  // namespace

Camera* CameraFinder::GetCamera() {
  // An empty reference triggers the lookup, so while no camera exists every call searches again.
  if (!currentCamera) currentCamera = platform::Ref<Camera>(Camera::main());
  return currentCamera.get();
}

Camera* CameraFinder::GetUICamera() {
  Camera* game = GetCamera();
  if (!game) return nullptr;
  for (Camera* c : game->gameObject()->GetComponentsInChildren<Camera>(true))
    if (c != game) return c;
  return game;
}

glm::vec3 CameraFinder::viewportMousePosition() {
  Camera* c = NeedCamera("the pointer's viewport position");
  if (!c) return glm::vec3(0.0f);
  return c->ScreenToViewportPoint(Mouse());
}

glm::vec3 CameraFinder::GetWorldMousePosition(float z) {
  Camera* c = NeedCamera("the pointer's world position");
  if (!c) return glm::vec3(0.0f);
  if (c->orthographic) {
    // The near plane only supplies a depth for the conversion; the resulting z is dropped.
    glm::vec3 p = c->ScreenToWorldPoint(Mouse() + glm::vec3(0, 0, c->nearClipPlane));
    return {p.x, p.y, 0.0f};
  }
  platform::Ray ray = c->ScreenPointToRay(Mouse());
  // The plane through (0, 0, z) with normal (0, 0, 1).
  if (std::abs(ray.direction.z) < 1e-6f) return {ray.origin.x, ray.origin.y, z};
  // Solves origin.z + t * direction.z = z. From z -10 with direction.z 0.5 to the plane at 10, t
  // is 20 / 0.5 = 40. A plane behind the origin gives a negative t.
  float t = (z - ray.origin.z) / ray.direction.z;
  return ray.origin + ray.direction * t;
}

bool CameraFinder::PointIsOnScreen(const glm::vec3& point) {
  Camera* c = NeedCamera("an on-screen test");
  if (!c) return false;
  Edges e = ViewEdges(*c);
  return point.x > e.left && point.x < e.right && point.y > e.bottom && point.y < e.top;
}

float CameraFinder::DistanceFromCameraEdge(const glm::vec3& p) {
  Camera* c = NeedCamera("a distance to the view");
  if (!c) return 0.0f;
  if (PointIsOnScreen(p)) return 0.0f;
  Edges e = ViewEdges(*c);
  glm::vec3 cam = c->transform().position();
  // Level with the view, only the horizontal gap counts: with the right edge at 5, x = 7 gives 2.
  // A point exactly on an edge is not on screen but gets 0 here.
  if (p.y >= e.bottom && p.y <= e.top) return p.x > cam.x ? p.x - e.right : e.left - p.x;
  if (p.x >= e.left && p.x <= e.right) return p.y > cam.y ? p.y - e.top : e.bottom - p.y;
  // Diagonally outside, the nearest corner decides: 3 across and 4 up from it gives 5. The -1 in
  // best means no corner measured yet.
  const glm::vec2 corners[] = {{e.right, e.top}, {e.left, e.bottom}, {e.left, e.top}, {e.right, e.bottom}};
  float best = -1.0f;
  for (const glm::vec2& k : corners) {
    float d = glm::length(glm::vec2(p) - k);
    if (best < 0.0f || d < best) best = d;
  }
  return best;
}

}  // namespace Zenn
