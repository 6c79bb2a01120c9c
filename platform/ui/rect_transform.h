#pragma once
// The layout of a UI element inside its parent's rectangle.
//
// Anchors (normalised points of the parent rect) fix where the element's corners hang;
// sizeDelta is how much bigger than the anchor span the element is; anchoredPosition is
// where its pivot sits relative to the anchor reference point. The element's Transform
// stays the source of rotation and scale (popups animate localScale), both applied about
// the pivot, and its localPosition is kept in step with anchoredPosition: setting either
// moves the element (a layout pass turns a changed localPosition back into an anchored one).
//
// Units are canvas units; the root canvas maps them to screen pixels.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace platform {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  void Awake() override;

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition();
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);

  // Edges relative to the anchors (the familiar "left/bottom" and "-right/-top" insets).
  glm::vec2 offsetMin();
  glm::vec2 offsetMax();
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Makes the element exactly this size along an axis, whatever its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at both corners of the parent, no insets: fills the parent.
  void Stretch();

  // The element's rectangle in its own local units (x, y relative to the pivot).
  Rect rect() const;
  // The parent's rectangle (zero-sized when the parent is not a UI element).
  Rect parentRect() const;
  // Corners bottom-left, top-left, top-right, bottom-right, in screen pixels for elements
  // under an overlay canvas (world units otherwise).
  std::array<glm::vec3, 4> GetWorldCorners();

  // A render-time scale about the pivot that layout and hit tests ignore (press feedback).
  float feedbackScale = 1.0f;

  // Layout pass: brings localPosition in line with the anchored position (after taking a
  // localPosition that someone else changed as the new anchored position).
  void SyncLayout();

 private:
  glm::vec2 AnchorReference() const;
  void PullFromTransform();
  void PushToTransform();

  glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f}, anchoredPosition_{0.0f};
  glm::vec2 lastWritten_{0.0f};
  bool synced_ = false;
};

// The RectTransform of an object, added when it has none yet (never nullptr for a live object).
RectTransform* GetRectTransform(GameObject* go);

}  // namespace platform
