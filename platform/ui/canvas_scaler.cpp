#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"

namespace platform {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps the halfway point fair: a screen twice as wide and half as
  // tall as the reference scales by 1 at match 0.5.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * match);
}

float CanvasScaler::ScaleFactor() const {
  return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

}  // namespace platform
