#pragma once
// Headless rendering: every camera pass is collected and sorted exactly as the GL renderer
// does (so bounds, culling and generated geometry match), render textures hold their
// camera's background colour, and the overlay provider is still asked for its list.
// Nothing is drawn and there is no picture to save.
#include <vector>

#include "platform/render/render_queue.h"
#include "platform/render/renderer.h"

namespace platform {

class NullRenderer : public Renderer {
 public:
  RendererKind kind() const override { return RendererKind::Null; }
  std::string deviceDescription() const override { return "null (headless)"; }
  void RenderFrame() override;
  bool Screenshot(const std::string& path) override;
  bool ReadRenderTexture(const RenderTexture& target, std::vector<uint8_t>& rgba) override;

  // Builds the per-camera queues and the UI overlay each frame, as the GL renderer would.
  // A headless run that nobody inspects turns it off: nothing reads the lists, and bounds,
  // camera conversions, UI layout and hit-testing are all computed on demand anyway.
  bool buildDrawLists = true;

  // The queues of the last frame, one per camera in drawing order (tests).
  const std::vector<RenderQueue>& lastQueues() const { return queues_; }
  const DrawList2D& lastOverlay() const { return overlayList_; }

 private:
  std::vector<RenderQueue> queues_;
};

}  // namespace platform
