#pragma once
// The drawing backend. RenderFrame() draws every enabled camera in order (target textures
// first, then the screen by depth), applies the post stage to the 3D scene, and draws the
// 2D overlay that the UI layer fills through the overlay provider on top. A renderer hooks
// itself into the frame loop (Engine::Hook::Render) while it exists and is reachable as
// Renderer::current().
//
// Two implementations: GL (a window, or offscreen with SDL_VIDEODRIVER=offscreen) and null
// (headless: builds the same draw lists on the CPU and draws nothing).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list_2d.h"

namespace platform {

class RenderTexture;
class Window;

enum class RendererKind { Null, Gl };

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;
  int overlayBatches = 0;
};

class Renderer {
 public:
  using OverlayProvider = std::function<void(DrawList2D&)>;

  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  virtual RendererKind kind() const = 0;
  // "OpenGL 4.5 ... on llvmpipe ..." or "null".
  virtual std::string deviceDescription() const = 0;
  virtual void RenderFrame() = 0;
  // Writes the last frame (scene, post stage and overlay) as a PNG. False, with a logged
  // reason, when there is no picture (the null renderer) or the file cannot be written.
  virtual bool Screenshot(const std::string& path) = 0;
  // Pixels last drawn into a render texture, RGBA8 bottom row first.
  virtual bool ReadRenderTexture(const RenderTexture& target, std::vector<uint8_t>& rgba) = 0;
  // Blocks until the GPU has finished (benchmarks).
  virtual void WaitIdle() {}

  // Called once per frame with an empty list to fill (the UI layer's canvases).
  void SetOverlayProvider(OverlayProvider provider) { overlay_ = std::move(provider); }
  const RenderStats& stats() const { return stats_; }
  // The frame count of the last RenderFrame (0 before the first).
  int64_t framesRendered() const { return framesRendered_; }

  static Renderer* current();

 protected:
  // Fills overlayList_ from the provider (cleared first); exceptions are logged, not thrown.
  void CollectOverlay();
  OverlayProvider overlay_;
  DrawList2D overlayList_;
  RenderStats stats_;
  int64_t framesRendered_ = 0;

 private:
  int hook_ = 0;
};

// The app's one call. Gl needs a window (see Window::Create); on failure it returns nullptr
// with the reason in *error, and the caller falls back to Null.
std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, Window* window, std::string* error = nullptr);

}  // namespace platform
