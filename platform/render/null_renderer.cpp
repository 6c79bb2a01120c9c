/*
 * Runs a frame for its data only: one queue per camera, totals in the stats, the overlay list, and
 * a plain fill of render textures. The stats start from zero each frame, while queues_ is reused
 * and resized to the camera count.
 */
#include "platform/render/null_renderer.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/render/camera.h"

namespace platform {

void NullRenderer::RenderFrame() {
  stats_ = RenderStats();
  // The short path still counts the frame, but leaves the queues of an earlier frame in place.
  if (!buildDrawLists) {
    ++framesRendered_;
    return;
  }
  auto cams = Camera::allCameras();
  queues_.resize(cams.size());
  for (size_t i = 0; i < cams.size(); ++i) {
    Camera* cam = cams[i];
    queues_[i].Build(CameraView::From(*cam));
    stats_.drawCalls += static_cast<int>(queues_[i].items.size());
    stats_.culled += queues_[i].culledCount;
    if (cam->targetTexture && cam->clearFlags == Camera::ClearFlags::SolidColor) {
      auto& px = cam->targetTexture->pixels();
      // Adding 0.5 makes the casts below round instead of truncate: a channel of 0.5 becomes 128,
      // and 1.0 stays at 255.
      glm::vec4 c = glm::clamp(cam->backgroundColor, 0.0f, 1.0f) * 255.0f + 0.5f;
      for (size_t p = 0; p + 3 < px.size(); p += 4) {
        px[p] = static_cast<uint8_t>(c.r);
        px[p + 1] = static_cast<uint8_t>(c.g);
        px[p + 2] = static_cast<uint8_t>(c.b);
        px[p + 3] = static_cast<uint8_t>(c.a);
      }
    }
  }
  stats_.cameras = static_cast<int>(cams.size());
  CollectOverlay();
  stats_.overlayBatches = static_cast<int>(overlayList_.batches.size());
  ++framesRendered_;
}

bool NullRenderer::Screenshot(const std::string& path) {
  Debug::LogWarning("Screenshot not written to " + path + ": the headless renderer draws no picture");
  return false;
}

bool NullRenderer::ReadRenderTexture(const RenderTexture& target, std::vector<uint8_t>& rgba) {
  rgba = target.pixels();
  return true;
}

}  // namespace platform
