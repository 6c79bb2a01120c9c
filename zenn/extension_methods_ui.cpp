/*
 * Converts points between canvas, viewport, world and screen-pixel coordinates, and builds simple
 * canvas content. Viewport coordinates, 0 to 1 across the view, are the common middle step: world
 * conversions pass through them using the game camera, and the safe area reaches them by dividing
 * pixels by the screen size. Canvas size is read afresh on each conversion, so results hold only
 * until the canvas is resized.
 */
#include "zenn/extension_methods_ui.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "zenn/camera_finder.h"

namespace Zenn::ExtensionMethods {

glm::vec2 CanvasToViewportPosition(const platform::Canvas& canvas, glm::vec2 p) {
  glm::vec2 s = canvas.canvasSize();
  // Moves the origin from centre to corner before scaling: on a 1920 x 1080 canvas, (480, -270)
  // becomes (0.75, 0.25).
  return {(p.x + s.x / 2) / s.x, (p.y + s.y / 2) / s.y};
}

glm::vec3 CanvasToWorldPosition(const platform::Canvas& canvas, glm::vec2 p) {
  platform::Camera* cam = CameraFinder::GetCamera();
  if (!cam) return glm::vec3(0.0f);
  glm::vec2 v = CanvasToViewportPosition(canvas, p);
  glm::vec3 w = cam->ViewportToWorldPoint({v.x, v.y, cam->nearClipPlane});
  return {w.x, w.y, 0.0f};
}

glm::vec2 WorldToCanvasPosition(const platform::Canvas& canvas, const glm::vec3& w) {
  platform::Camera* cam = CameraFinder::GetCamera();
  // Without a camera the result is the canvas centre, which callers cannot tell from a point that
  // really lies there.
  if (!cam) return glm::vec2(0.0f);
  glm::vec3 v = cam->WorldToViewportPoint(w);
  glm::vec2 s = canvas.canvasSize();
  return {(v.x - 0.5f) * s.x, (v.y - 0.5f) * s.y};
}

glm::vec2 ViewportToCanvasPosition(const platform::Canvas& canvas, glm::vec2 v) { return v * canvas.canvasSize(); }

platform::Rect GetLocalSafeArea(const platform::Canvas& canvas) {
  platform::Rect safe = platform::Screen::safeArea();
  glm::vec2 screen(static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height()));
  // Pixels become fractions, then canvas units: a safe bottom at 100 of 2000 pixels is 0.05, or 54
  // units on a 1080-high canvas.
  glm::vec2 mn = ViewportToCanvasPosition(canvas, safe.min() / screen);
  glm::vec2 mx = ViewportToCanvasPosition(canvas, safe.max() / screen);
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

float GetLocalSafeOffsetTop(const platform::Canvas& canvas) {
  return GetLocalSafeArea(canvas).yMax() - canvas.canvasSize().y / 2;
}
float GetLocalSafeOffsetBottom(const platform::Canvas& canvas) {
  return GetLocalSafeArea(canvas).yMin() + canvas.canvasSize().y / 2;
}

void SetUpAsRegularCanvas(platform::Canvas& canvas) {
  canvas.sortingOrder = 100;
  platform::GameObject* go = canvas.gameObject();
  // Existing components are reused, so a second call adds no duplicates, but it does overwrite the
  // scaler settings below.
  if (!go->GetComponent<platform::GraphicRaycaster>()) go->AddComponent<platform::GraphicRaycaster>();
  auto* scaler = go->GetComponent<platform::CanvasScaler>();
  if (!scaler) scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920.0f, 1080.0f};
  // At 1 only the height sets the scale: the canvas stays 1080 units high and its width follows
  // the screen's shape.
  scaler->matchWidthOrHeight = 1.0f;
}

platform::Image* AddImage(platform::Canvas& canvas, float width, float height, const std::string& name) {
  platform::GameObject* go = platform::GameObject::Create(name, &canvas.transform());
  platform::GetRectTransform(go)->SetSizeDelta({width, height});
  // No sprite or colour is set here; that is left to the caller.
  return go->AddComponent<platform::Image>();
}

platform::Text* AddText(platform::Canvas& canvas, float width, float height, const std::string& label) {
  platform::GameObject* go = platform::GameObject::Create(label, &canvas.transform());
  platform::GetRectTransform(go)->SetSizeDelta({width, height});
  auto* t = go->AddComponent<platform::Text>();
  t->text = label;
  t->alignment = platform::TextAlignment::Center;
  t->autoSize = true;
  // Keeps a label from catching touches meant for a control beneath it.
  t->raycastTarget = false;
  return t;
}

}  // namespace Zenn::ExtensionMethods
