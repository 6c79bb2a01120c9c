#pragma once
// The picture tools' drawing surface: a fixed-size window (offscreen unless SDL_VIDEODRIVER
// says otherwise) and its GL renderer. On failure `error` says which of the two is missing.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"

namespace tools {

struct OffscreenGl {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::GlRenderer> renderer;
  explicit operator bool() const { return window && renderer; }
};

inline OffscreenGl OpenOffscreenGl(const char* title, int width, int height, std::string* error) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::WindowOptions o;
  o.title = title;
  o.width = width;
  o.height = height;
  o.resizable = false;
  o.highDpi = false;
  o.vsync = false;
  OffscreenGl gl;
  std::string why;
  gl.window = platform::Window::Create(o, &why);
  if (!gl.window) {
    *error = "no GL window: " + why;
    return gl;
  }
  gl.renderer = platform::GlRenderer::Create(gl.window.get(), &why);
  if (!gl.renderer) *error = "no GL renderer: " + why;
  return gl;
}

}  // namespace tools
