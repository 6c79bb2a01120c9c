#pragma once
// Canvas geometry and quick canvas building. Canvas positions are canvas units from the
// canvas centre unless the name says otherwise; W and H are the canvas's size in its units.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Zenn::ExtensionMethods {

// ((p.x + W/2) / W, (p.y + H/2) / H).
glm::vec2 CanvasToViewportPosition(const platform::Canvas& canvas, glm::vec2 p);
// The world point of that viewport position for the game camera (z 0); zero without one.
glm::vec3 CanvasToWorldPosition(const platform::Canvas& canvas, glm::vec2 p);
// The game camera's viewport point of w, as a position from the canvas centre.
glm::vec2 WorldToCanvasPosition(const platform::Canvas& canvas, const glm::vec3& w);
// (v.x W, v.y H), measured from the canvas's bottom-left corner.
glm::vec2 ViewportToCanvasPosition(const platform::Canvas& canvas, glm::vec2 v);
// The screen's safe area in canvas units (from the bottom-left corner).
platform::Rect GetLocalSafeArea(const platform::Canvas& canvas);
float GetLocalSafeOffsetTop(const platform::Canvas& canvas);     // safe top - H/2
float GetLocalSafeOffsetBottom(const platform::Canvas& canvas);  // safe bottom + H/2
// Screen overlay, sorting order 100, touches on, scaled from 1920 x 1080 matching height.
void SetUpAsRegularCanvas(platform::Canvas& canvas);
// A new child image named `name` at the canvas's origin.
platform::Image* AddImage(platform::Canvas& canvas, float width = 100, float height = 100,
                          const std::string& name = "Image");
// A new child text named and filled with `label`: centred, auto-sized, not hit by touches.
platform::Text* AddText(platform::Canvas& canvas, float width = 100, float height = 100,
                        const std::string& label = "Text");

}  // namespace Zenn::ExtensionMethods
