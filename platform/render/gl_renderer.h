#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 renderer. Per frame: cameras with target textures
// draw into them; screen cameras draw into an off-screen scene buffer at Screen's size; the
// post stage (blur, FXAA, grading) turns it into the frame; the 2D overlay is drawn on top;
// the frame is copied to the window. Screenshots read the frame, so they hold exactly what
// was shown. GL state lives in the source file; nothing here needs GL headers.
#include <memory>

#include "platform/render/renderer.h"

namespace platform {

class GlRenderer : public Renderer {
 public:
  static std::unique_ptr<GlRenderer> Create(Window* window, std::string* error);
  ~GlRenderer() override;

  RendererKind kind() const override { return RendererKind::Gl; }
  std::string deviceDescription() const override;
  void RenderFrame() override;
  bool Screenshot(const std::string& path) override;
  // The whole window as the player sees it: the frame in its present rect and the bars
  // around it in fullscreen (Screenshot holds only the game's frame).
  bool ScreenshotWindow(const std::string& path);
  bool ReadRenderTexture(const RenderTexture& target, std::vector<uint8_t>& rgba) override;
  void WaitIdle() override;

  // Compiles a named shader for this context; false with the compiler's message (tests,
  // tools). `gles` compiles it with the "#version 300 es" header instead of the native one.
  bool CompileShader(const std::string& name, bool gles, std::string* error);

  struct Impl;

 private:
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
