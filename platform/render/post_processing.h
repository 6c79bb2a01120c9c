#pragma once
// The post stage a camera applies to the 3D scene it draws to the screen (the UI overlay is
// drawn afterwards, untouched). Grading values use the usual -100..100 scale, 0 = neutral:
// saturation -100 is grey, contrast 100 is hard, brightness 20 is a bright flash.
namespace platform {

struct PostProcessSettings {
  bool enabled = false;     // gates grading and blur
  float saturation = 0.0f;  // -100 .. 100
  float contrast = 0.0f;    // -100 .. 100
  float brightness = 0.0f;  // -100 .. 100
  float blur = 0.0f;        // radius in pixels of a 1080-pixel-high screen (scaled to the real height)
  // Edge smoothing (FXAA). Independent of `enabled` so a scene can keep smooth edges
  // with no grading; switch it off on slow devices.
  bool antiAliasing = true;

  bool gradingActive() const {
    return enabled && (saturation != 0.0f || contrast != 0.0f || brightness != 0.0f);
  }
  bool blurActive() const { return enabled && blur > 0.0f; }
};

}  // namespace platform
