/*
 * Ties a renderer's lifetime to the engine's render hook and the current() pointer, gathers the UI
 * overlay, and creates the chosen backend. The newest renderer becomes the current one.
 */
#include "platform/render/renderer.h"

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/texture.h"

namespace platform {
namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer() {
  g_current = this;
  hook_ = Engine::AddHook(Engine::Hook::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer() {
  Engine::RemoveHook(hook_);
  // A newer renderer may have taken over; then its pointer and paint-ahead setting are left alone.
  if (g_current == this) {
    g_current = nullptr;
    Texture::SetPaintAhead(false);
  }
}

Renderer* Renderer::current() { return g_current; }

void Renderer::CollectOverlay() {
  overlayList_.Clear();
  if (!overlay_) return;
  try {
    overlay_(overlayList_);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Error - the UI overlay failed to build: ") + e.what());
    // Drops whatever the provider added before it threw, so a half-built overlay is not drawn.
    overlayList_.Clear();
  }
}

std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, Window* window, std::string* error) {
  std::unique_ptr<Renderer> r;
  if (kind == RendererKind::Null) r = std::make_unique<NullRenderer>();
  else r = GlRenderer::Create(window, error);
  // Pictures painted in code are needed for drawing only: ahead of time when something draws.
  if (r) Texture::SetPaintAhead(r->kind() == RendererKind::Gl);
  return r;
}

}  // namespace platform
