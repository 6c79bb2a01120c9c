/*
 * Builds the small UI trees that tests need and measures the quads they draw. A tree starts with
 * MakeCanvas, whose object's transform can serve as the parent for the other builders. MakeButton
 * builds on MakeImage and MakeImage on MakeRect, so size and position are set in one place. The
 * returned pointers are plain ones that these helpers never delete.
 */
#pragma once
// Small builders for UI tests: a screen, canvases and elements placed in canvas units.
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "support/frame_driver.h"
#include "support/scoped_ui_routing.h"

#include <optional>

namespace ui_test {

inline platform::Canvas* MakeCanvas(int sortingOrder = 0, glm::vec2 reference = {1080, 1920}, float match = 0.0f,
                                    bool receivesTouches = true, const std::string& name = "Canvas") {
  auto* go = platform::GameObject::Create(name);
  auto* canvas = go->AddComponent<platform::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = match;
  // With receivesTouches false the canvas has no raycaster component, while everything else about
  // it stays the same.
  if (receivesTouches) go->AddComponent<platform::GraphicRaycaster>();
  return canvas;
}

// An element with centre anchors at `position` (canvas units from the parent's centre).
inline platform::GameObject* MakeRect(platform::Transform* parent, glm::vec2 position, glm::vec2 size,
                                      const std::string& name = "Rect") {
  auto* go = platform::GameObject::Create(name, parent);
  auto* rt = platform::GetRectTransform(go);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

inline platform::Image* MakeImage(platform::Transform* parent, glm::vec2 position, glm::vec2 size,
                                  const std::string& name = "Image") {
  return MakeRect(parent, position, size, name)->AddComponent<platform::Image>();
}

inline platform::Button* MakeButton(platform::Transform* parent, glm::vec2 position, glm::vec2 size, int* clicks,
                                    const std::string& name = "Button") {
  auto* img = MakeImage(parent, position, size, name);
  auto* b = img->gameObject()->AddComponent<platform::Button>();
  // The listener keeps the pointer itself, so the counter must live as long as the button can be
  // clicked. A null pointer adds no listener.
  if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

// Bottom-left and top-right of a screen-space quad list.
inline std::pair<glm::vec2, glm::vec2> Bounds(const std::vector<platform::Vertex2D>& v) {
  // An empty list returns these start values, so lo ends up greater than hi.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (auto& x : v) {
    lo = glm::min(lo, x.position);
    hi = glm::max(hi, x.position);
  }
  return {lo, hi};
}

}  // namespace ui_test
