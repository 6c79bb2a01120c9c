#pragma once
// The camera's view in world units. Edges come from viewport points: an orthographic camera
// at its near plane, a perspective camera where its view meets the plane z = 0 (the plane
// the game's physics lives in).
#include <glm/glm.hpp>

#include "platform/render/camera.h"
#include "platform/render/render_component.h"

namespace Zenn::ExtensionMethods {

float Top(const platform::Camera& c);
float Bottom(const platform::Camera& c);
float Left(const platform::Camera& c);
float Right(const platform::Camera& c);
float Width(const platform::Camera& c);   // Right - Left
float Height(const platform::Camera& c);  // Top - Bottom
// World positions of the viewport's corners, z set to 0.
glm::vec3 TopLeft(const platform::Camera& c);
glm::vec3 TopRight(const platform::Camera& c);
glm::vec3 BottomLeft(const platform::Camera& c);
glm::vec3 BottomRight(const platform::Camera& c);
// The pointer in world coordinates, z set to 0.
glm::vec3 GetWorldMousePosition(const platform::Camera& c);
// The pointer at `distance` in front of the camera, z set to 0.
glm::vec3 GetWorldMousePositionPerspective(const platform::Camera& c, float distance);
// The renderer's bounds lie wholly beyond one edge of the view.
bool IsOffScreen(const platform::Camera& c, const platform::RenderComponent& r);

}  // namespace Zenn::ExtensionMethods
