#pragma once
// Scales a canvas with the screen: the canvas is referenceResolution big in canvas units
// when the screen is, and grows or shrinks with the screen's width (match 0), height
// (match 1) or a logarithmic blend of the two in between.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace platform {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
  float scaleFactor = 1.0f;         // ConstantPixelSize only

  // The scale for a screen of this size.
  float ScaleFactorFor(glm::vec2 screen) const;
  float ScaleFactor() const;
};

}  // namespace platform
