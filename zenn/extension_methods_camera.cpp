/*
 * Works out where the camera's view lies in the world and where the pointer is in it. Depth
 * chooses the distance at which viewport and screen points are converted, and nearly everything
 * else builds on it; only GetWorldMousePositionPerspective takes its distance from the caller.
 * Nothing is cached, so each call reflects the camera as it is at that moment.
 */
#include "zenn/extension_methods_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/input.h"

namespace Zenn::ExtensionMethods {

namespace {

// How far in front of the camera its viewport points are taken.
float Depth(const platform::Camera& c) {
  if (c.orthographic) return c.nearClipPlane;
  glm::vec3 f = c.transform().forward();
  glm::vec3 p = c.transform().position();
  // A view almost parallel to the plane z = 0 would make the division below blow up.
  if (std::abs(f.z) > 1e-5f) {
    // Solves p.z + d * f.z = 0: a camera at z = -10 looking along +z gets d = 10. A negative d
    // means the plane is behind the camera, and the fixed distance at the end is used instead.
    float d = -p.z / f.z;
    if (d > 0.0f) return d;
  }
  return 10.0f;
}

glm::vec3 Corner(const platform::Camera& c, float u, float v) {
  glm::vec3 w = c.ViewportToWorldPoint({u, v, Depth(c)});
  return {w.x, w.y, 0.0f};
}

}  // namespace

// Top and Bottom sample the middle column, Left and Right the top row. For an unrotated camera the
// choice makes no difference.
float Top(const platform::Camera& c) { return c.ViewportToWorldPoint({0.5f, 1.0f, Depth(c)}).y; }
float Bottom(const platform::Camera& c) { return c.ViewportToWorldPoint({0.5f, 0.0f, Depth(c)}).y; }
float Left(const platform::Camera& c) { return c.ViewportToWorldPoint({0.0f, 1.0f, Depth(c)}).x; }
float Right(const platform::Camera& c) { return c.ViewportToWorldPoint({1.0f, 1.0f, Depth(c)}).x; }
float Width(const platform::Camera& c) { return Right(c) - Left(c); }
float Height(const platform::Camera& c) { return Top(c) - Bottom(c); }
glm::vec3 TopLeft(const platform::Camera& c) { return Corner(c, 0, 1); }
glm::vec3 TopRight(const platform::Camera& c) { return Corner(c, 1, 1); }
glm::vec3 BottomLeft(const platform::Camera& c) { return Corner(c, 0, 0); }
glm::vec3 BottomRight(const platform::Camera& c) { return Corner(c, 1, 0); }

glm::vec3 GetWorldMousePosition(const platform::Camera& c) {
  glm::vec2 m = platform::Input::mousePosition();
  glm::vec3 w = c.ScreenToWorldPoint({m.x, m.y, Depth(c)});
  return {w.x, w.y, 0.0f};
}

glm::vec3 GetWorldMousePositionPerspective(const platform::Camera& c, float distance) {
  glm::vec2 m = platform::Input::mousePosition();
  glm::vec3 w = c.ScreenToWorldPoint({m.x, m.y, distance});
  return {w.x, w.y, 0.0f};
}

bool IsOffScreen(const platform::Camera& c, const platform::RenderComponent& r) {
  platform::Bounds b = r.bounds();
  glm::vec3 mn = b.min(), mx = b.max();
  // The comparisons are strict, so bounds that just touch an edge still count as on screen. Depth
  // plays no part: only x and y are compared.
  return mx.x < Left(c) || mn.x > Right(c) || mn.y > Top(c) || mx.y < Bottom(c);
}

}  // namespace Zenn::ExtensionMethods
