#pragma once
// A screen-space overlay canvas: the root of a tree of UI elements drawn over the 3D scene.
// Canvases draw in ascending sortingOrder (equal orders in creation order), so the highest
// order is on top and is the first asked about a touch. Its rectangle is the whole screen in
// canvas units (screen pixels divided by scaleFactor, which a CanvasScaler sets).
//
// A canvas only takes touches when its object also has a GraphicRaycaster. A Canvas below
// another Canvas is part of its parent's drawing (no separate sorting).
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  void Awake() override;

  int sortingOrder = 0;
  // Used when there is no CanvasScaler (or it is disabled).
  float scaleFactor = 1.0f;

  // No Canvas among the ancestors.
  bool isRootCanvas() const;
  // The scale from canvas units to screen pixels now.
  float EffectiveScaleFactor() const;
  // Screen size in canvas units.
  glm::vec2 canvasSize() const;
  // Placement of the canvas's own units in screen pixels (origin bottom left).
  glm::mat4 ScreenMatrix() const;

  // Live, enabled root canvases whose object is active, bottom first.
  static std::vector<Canvas*> SortedRootCanvases();
  // Creation order, for stable sorting.
  uint64_t creationIndex() const { return creationIndex_; }

 private:
  uint64_t creationIndex_;
};

// Marks a canvas as a receiver of touches for its UI elements.
class GraphicRaycaster : public Component {};

}  // namespace platform
